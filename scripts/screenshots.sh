#!/usr/bin/env bash
# Makes the README's screenshots, docs/main-menu.png and docs/meal-totals.png,
# from a real run of forkwise in a terminal (tmux, 80 x 25): each screen is
# captured with its colours (tmux capture-pane -e) and drawn by
# scripts/ansi_to_png.py (cairo, DejaVu Sans Mono).
#
# Usage: scripts/screenshots.sh [BUILD_FOLDER]   (default: build-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-run}
"$root/scripts/setup_packages.sh" run screenshots
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORKWISE_TESTS=OFF >/dev/null
cmake --build "$build" --target forkwise forkinfo >/dev/null
# Debian's python3, which python3-cairo belongs to.
python=/usr/bin/python3
[ -x "$python" ] || python=python3

# shellcheck source=tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
e2e_init
work=$(e2e_work_folder)
shoot() { e2e_tmux capture-pane -e -p -t main >"$E2E_DIR/$1.ansi" && "$python" "$root/scripts/ansi_to_png.py" "$E2E_DIR/$1.ansi" "$root/docs/$1.png"; }

e2e_start "$work" "$build/forkwise"
e2e_wait_for "press space bar to continue"
e2e_keys Space
e2e_wait_for "Select 1 thru 8" 10
shoot main-menu

# A meal: two slices of bread, an apple and a cup of skim milk.
e2e_keys 3
for food in "bread 2" "apple 1" "milk skim 1"; do
  e2e_wait_row 18 "ENTER FOOD NAME"
  e2e_answer "${food% *}"
  e2e_wait_for "How many-"
  e2e_answer "${food##* }"
done
e2e_wait_row 18 "ENTER FOOD NAME"
e2e_answer done
e2e_wait_for "EXCHANGES"
sleep 0.3
shoot meal-totals

e2e_keys 7
e2e_wait_for "Select 1 thru 8"
e2e_keys 7
e2e_assert_exit 0
echo "made docs/main-menu.png and docs/meal-totals.png"

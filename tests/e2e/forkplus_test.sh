#!/bin/bash
# forkplus in a real terminal (tmux): a few letters, the list following
# them, a food, a measure, a changed name, and the one record it appends to
# FORKBASE; a USDA food list that does not read; then the same
# from an installed copy, which finds its USDA foods in share/forkwise.
# Arguments: the forkwise and forkinfo programs (forkplus is beside them).
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_init
forkwise=$(e2e_program "$1") || exit 1
forkplus=$(e2e_program "$(dirname "$forkwise")/forkplus") || exit 1
work=$(e2e_work_folder) || exit 1

"$forkplus" --version | grep -qx "forkplus [0-9.]*" || e2e_fail "forkplus --version"
"$forkplus" --help | grep -q "forkplus" || e2e_fail "forkplus --help"
status=0
"$forkplus" --no-such-option 2>/dev/null || status=$?
[ "$status" = 2 ] || e2e_fail "an unknown option gave exit code $status"
# A folder without FORKBASE: said on the shell's screen, and none is made.
mkdir -p "$E2E_DIR/empty"
status=0
message=$(cd "$E2E_DIR/empty" && "$forkplus" 2>&1 </dev/null) || status=$?
[ "$status" = 1 ] || e2e_fail "without FORKBASE the exit code is $status"
case $message in forkplus:*FORKBASE*) ;; *) e2e_fail "without FORKBASE it says '$message'" ;; esac
[ ! -e "$E2E_DIR/empty/FORKBASE" ] || e2e_fail "forkplus made a FORKBASE"

# add_egg PROGRAM NAME: the whole dialogue, leaving with choice 2.
add_egg() {
  e2e_start "$work" "$1"
  e2e_wait_for "SEARCH WORDS?"
  e2e_type "egg whole raw fresh"  # the list follows the letters
  e2e_wait_for "FOODS 1 TO 5 OF 5"
  e2e_keys Enter  # the hen's egg, the plainest of the five, comes first
  e2e_wait_for "1 large"
  e2e_keys Down Down Down Enter
  e2e_wait_for "ONE UNIT: 1 large = 50 g"
  e2e_keys n
  e2e_wait_row 24 "NAME OF THIS FOOD?"
  e2e_answer "$2"
  e2e_wait_for "$2  1 lg"
  e2e_keys 2
  e2e_assert_exit 0
  e2e_assert_restored
}

before=$(stat -c %s "$work/FORKBASE")
add_egg "$forkplus" "zzegg"
after=$(stat -c %s "$work/FORKBASE")
[ "$after" = $((before + 36)) ] || e2e_fail "FORKBASE went from $before to $after bytes"
record=$(tail -c 36 "$work/FORKBASE")
[ "$record" = "zzegg          1 lg 2  72 6 .4 5    " ] || e2e_fail "record written: '$record'"
# Its further nutrients for the unit chosen, beside FORKBASE.
grep -qxF "$(printf 'zzegg\t1 lg\t0\t0.19\t1.56\t71\t69\t186')" "$work/FORKNUTR" ||
  e2e_fail "FORKNUTR: $(cat "$work/FORKNUTR" 2>&1)"

# Installed, it reads the foods installed beside it.
build=$(dirname "$forkwise")
cmake --install "$build" --prefix "$E2E_DIR/prefix" >/dev/null || e2e_fail "cmake --install"
[ -f "$E2E_DIR/prefix/share/forkwise/usda_foods.tsv" ] || e2e_fail "usda_foods.tsv is not installed"
[ -f "$E2E_DIR/prefix/share/man/man1/forkplus.1.gz" ] || e2e_fail "forkplus.1.gz is not installed"
add_egg "$E2E_DIR/prefix/bin/forkplus" "zzegg two"
record=$(tail -c 36 "$work/FORKBASE")
[ "$record" = "zzegg two      1 lg 2  72 6 .4 5    " ] || e2e_fail "record written: '$record'"

# A food list that does not read: the first screen came, then the terminal is
# given back and the fault said on the shell's screen.
printf 'forkwise usda foods 2\nF\tbroken\n' >"$E2E_DIR/prefix/share/forkwise/usda_foods.tsv"
e2e_start "$work" "$E2E_DIR/prefix/bin/forkplus"
e2e_assert_exit 1
e2e_assert_restored
said=$(e2e_screen | tr -d '\n')  # the long line wraps
grep -qF "forkplus: $E2E_DIR/prefix/share/forkwise/usda_foods.tsv: The USDA foods cannot be read" <<<"$said" ||
  e2e_fail "a broken food list said: $said"
[ "$(tail -c 36 "$work/FORKBASE")" = "zzegg two      1 lg 2  72 6 .4 5    " ] || e2e_fail "FORKBASE changed"
echo "PASS: forkplus"

#!/usr/bin/env bash
# Builds Forkwise and starts it in the working folder ./work, which holds the
# user's FORKBASE and FORKPRN. Forkwise copies the shipped database there at
# its first start only, so appended foods survive every rebuild.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup_packages.sh" run
cmake -S "$root" -B "$root/build-run" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORKWISE_TESTS=OFF >/dev/null
cmake --build "$root/build-run" --target forkwise forkinfo forkprint forkplus forklist forkedit forkplan
work="$root/work"
mkdir -p "$work"
cd "$work"
# forkprint on the path, for FORKWISE_PRINTER='|forkprint -o ~/reports/ -'.
export PATH="$root/build-run:$PATH"
exec "$root/build-run/forkwise"

#!/bin/bash
# The terminal backend as a whole process in a real terminal (tmux, 80 x 25):
#   (a) CPU time used while the program waits 5 s for a key   (target <= 10 ms)
#   (b) bytes sent for a full 80 x 25 colour redraw            (target <= 8 KB)
#       and for the change of one 12-character item            (target <= 150 B)
# The bytes are counted by running console_demo under script(1), which logs
# everything the program writes to its terminal; each step is the growth of
# that log.
#
# Usage: bench/terminal_bench.sh [BUILD_FOLDER]   (default: build)
# Exits 1 when a figure misses its target.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
demo="$(cd "$build" && pwd)/console_demo"
[ -x "$demo" ] || { echo "no $demo: build first" >&2; exit 1; }

"$root/scripts/setup_packages.sh" run bench

# shellcheck source=tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
e2e_init

log="$E2E_DIR/typescript"
# -f: the log is written as the bytes pass, so its size is current.
e2e_start "$E2E_DIR" script -q -f -c "exec $(printf '%q' "$demo") bench" "$log"

# The demo runs as script's child.
script_pid=$(e2e_pid)
demo_pid=""
for ((i = 0; i < 50; i++)); do
  for stat in /proc/[0-9]*/stat; do
    read -r pid _ _ ppid _ <"$stat" 2>/dev/null || continue
    if [ "$ppid" = "$script_pid" ]; then demo_pid=$pid; fi
  done
  [ -z "$demo_pid" ] || break
  sleep 0.1
done
[ -n "$demo_pid" ] || e2e_fail "console_demo did not start under script"
e2e_on_cleanup() { [ -e "$E2E_STATE/exit_code" ] || kill -TERM "$demo_pid" 2>/dev/null; }

log_size() {
  sleep 0.3  # whatever is still on its way through script and tmux
  stat -c %s "$log"
}
# utime + stime in clock ticks, and the time on a CPU in nanoseconds.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$demo_pid/stat"; }
cpu_ns() { awk '{ print $1 }' "/proc/$demo_pid/schedstat"; }

e2e_wait_for "BENCH ONE"
first=$(log_size)

e2e_keys x
e2e_wait_for "BENCH TWO"
e2e_wait_for "Apple  120 g"
second=$(log_size)

ticks_before=$(cpu_ticks)
ns_before=$(cpu_ns)
sleep 5
ticks_after=$(cpu_ticks)
ns_after=$(cpu_ns)

e2e_keys x
e2e_wait_for "Pear   150 g"
third=$(log_size)
e2e_keys x
e2e_assert_exit 0

tick_ms=$((1000 / $(getconf CLK_TCK)))
idle_ticks_ms=$(((ticks_after - ticks_before) * tick_ms))
idle_us=$(((ns_after - ns_before) / 1000))
start_bytes=$first
redraw_bytes=$((second - first))
item_bytes=$((third - second))

verdict() { if [ "$1" -le "$2" ]; then echo "ok"; else echo "MISSED"; fi; }
idle_ms_rounded=$(((idle_us + 999) / 1000))
printf 'CPU while waiting 5 s for a key: %d us (%d ms in ticks)   target <= 10 ms: %s\n' \
  "$idle_us" "$idle_ticks_ms" "$(verdict "$idle_ms_rounded" 10)"
printf 'bytes for the first screen (with start-up):  %d\n' "$start_bytes"
printf 'bytes for a full 80 x 25 colour redraw:       %d   target <= 8192: %s\n' \
  "$redraw_bytes" "$(verdict "$redraw_bytes" 8192)"
printf 'bytes for a 12-character change:              %d   target <= 150: %s\n' \
  "$item_bytes" "$(verdict "$item_bytes" 150)"

[ "$idle_ms_rounded" -le 10 ] && [ "$redraw_bytes" -le 8192 ] && [ "$item_bytes" -le 150 ]

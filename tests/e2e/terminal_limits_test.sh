#!/bin/bash
# What a terminal must be and what happens when it goes, in a real terminal
# (tmux): a terminal that cannot place the cursor is refused with one line;
# a lost terminal ends the program in every wait, also with SIGHUP blocked;
# too small a terminal is told how to get 25 rows; and each screen goes out
# as whole frames, counted in write calls (/proc/PID/io).
# Arguments: the forkwise and forkinfo programs.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_init
forkwise=$(e2e_program "$1") || exit 1
work=$(e2e_work_folder) || exit 1

# ---- TERM=dumb: one line on standard error, exit code 1, nothing drawn ----
e2e_start "$work" bash -c 'TERM=dumb exec "$0" 2>"$1"' "$forkwise" "$E2E_DIR/dumb.err"
e2e_assert_exit 1
[ "$(wc -l <"$E2E_DIR/dumb.err")" = 1 ] || e2e_fail "TERM=dumb said: $(cat "$E2E_DIR/dumb.err")"
grep -qF 'forkwise: the terminal type "dumb" cannot place the cursor' "$E2E_DIR/dumb.err" ||
  e2e_fail "TERM=dumb said: $(cat "$E2E_DIR/dumb.err")"
e2e_shows "FORKWISE" && e2e_fail "TERM=dumb still drew"
e2e_assert_restored

# ---- Too few files to read the terminal's description: that is what is said ----
e2e_start "$work" bash -c 'ulimit -n 5; exec "$0" 2>"$1"' "$forkwise" "$E2E_DIR/files.err"
e2e_assert_exit 1
grep -qF 'cannot read the description of the terminal type' "$E2E_DIR/files.err" &&
  grep -qF 'Too many open files' "$E2E_DIR/files.err" ||
  e2e_fail "ulimit -n 5 said: $(cat "$E2E_DIR/files.err")"
e2e_assert_restored

# ---- Whole frames: write calls per screen ----
writes() { awk '/^syscw:/ { print $2 }' "/proc/$(e2e_pid)/io"; }
# settled WRITES_BEFORE: the write calls since then, once the program is quiet.
settled() {
  local before=$1 now
  sleep 0.3
  now=$(writes)
  echo $((now - before))
}
highlighted() { e2e_screen_colours | sed -n "$1p" | grep -qE $'\e\\[([0-9;]*;)?92[;m]'; }

e2e_start "$work" "$forkwise"
e2e_wait_for "press space bar to continue"
# (The job's shell wrote the pid file with one call before it became the program.)
title=$(settled 1)
# The program's screen and its modes entered, the frame, the keypad mode at
# the first wait for a key; and before them the four of the unseen leave of
# the screen at the start, which go to /dev/null.
[ "$title" -le 8 ] || e2e_fail "the title screen took $title write calls"
e2e_keys Space
e2e_wait_for "Select 1 thru 8" 10
before=$(writes)
e2e_keys Down
e2e_until 5 highlighted 10 || e2e_fail "the highlight did not move to RECIPE"
move=$(settled "$before")
[ "$move" = 1 ] || e2e_fail "a menu move took $move write calls"
before=$(writes)
e2e_keys 6
e2e_wait_for "NO PERSON SHOULD BEGIN A DIET CONTROL PROGRAM"
full=$(settled "$before")
[ "$full" -le 3 ] || e2e_fail "the warranty screen took $full write calls"
echo "write calls: title $title, menu move $move, full screen $full"

# ---- A lost terminal ends the program, SIGHUP blocked ----
# The program runs with SIGHUP blocked, as a careless parent may leave it; the
# session is killed, which takes the terminal away.
start_blocked() {
  e2e_start "$work" perl -e 'use POSIX; sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGHUP)); exec @ARGV or die' "$forkwise"
  e2e_wait_for "press space bar to continue"
  grep -q '^SigBlk:.*[13579bdf]$' "/proc/$(e2e_pid)/status" || e2e_fail "SIGHUP is not blocked in the program"
}
ends_when_lost() {
  local what=$1 pid
  pid=$(e2e_pid)
  e2e_tmux kill-session -t main
  e2e_until 5 bash -c "! kill -0 $pid 2>/dev/null" || {
    kill -KILL "$pid" 2>/dev/null
    e2e_fail "the program went on without its terminal ($what)"
  }
}
start_blocked
ends_when_lost "waiting for a key"

start_blocked
e2e_tmux resize-window -t main -x 80 -y 24
e2e_wait_for "enlarge it"
# The request says how to get the 25th row.
e2e_screen | tr -s ' \n' ' ' | grep -qF "drag the window's edge, or start the terminal with 25 rows (for example xterm -geometry 80x25)" ||
  e2e_fail "the request does not say how to enlarge: $(e2e_screen | tr -s ' \n' ' ')"
ends_when_lost "too small a terminal"

echo "PASS: terminal limits"

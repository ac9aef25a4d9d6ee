#!/bin/bash
# Printing in a real terminal (tmux): a report reaches a print command as one
# job, a command that fails or hangs is reported and leaves nothing running,
# the database is never a destination, and Ctrl-C during a stuck print gives
# the terminal back however often it is pressed.
# Arguments: the forkwise and forkinfo programs.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_init
forkwise=$(e2e_program "$1") || exit 1
work=$(e2e_work_folder) || exit 1
database_before=$(sha256sum <"$work/FORKBASE")

# e2e_on_cleanup: a print command that outlived a failed test.
e2e_on_cleanup() { [ ! -s "$work/job.pid" ] || kill -KILL "$(cat "$work/job.pid")" 2>/dev/null; }

# Starts forkwise with the printer setting, makes a meal of two slices of
# bread and prints its summary totals.
print_summary() {
  e2e_start "$work" env FORKWISE_PRINTER="$1" "$forkwise"
  e2e_wait_for "press space bar to continue"
  e2e_keys Space
  e2e_wait_for "Select 1 thru 8" 10
  e2e_keys 3
  e2e_wait_row 18 "ENTER FOOD NAME"
  e2e_answer "bread"
  e2e_wait_for "How many- 1 sl ?"
  e2e_answer "2"
  e2e_wait_row 18 "ENTER FOOD NAME"
  e2e_answer "done"
  e2e_wait_for "EXCHANGES"
  e2e_keys 1
  e2e_wait_for "What is the name of this summary"
  e2e_answer "lunch"
}

# The totals of the meal print_summary makes.
meal_totals="║       160   Calories                 ║               EXCHANGES               ║"

# A job ended but not yet reaped (a zombie) is not running.
job_running() {
  [ -s "$work/job.pid" ] || return 1
  local pid
  pid=$(cat "$work/job.pid")
  kill -0 "$pid" 2>/dev/null && [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" != Z ]
}

# A command that takes the report: it is all there when the menu is back.
rm -f "$work/report.prn"
print_summary "|cat > report.prn"
report_complete() {
  grep -q "lunch" "$work/report.prn" 2>/dev/null && e2e_shows "STRIKE  1." &&
    e2e_hides "What is the name of this summary"
}
e2e_until 10 report_complete || e2e_fail "the report did not reach the command"
e2e_keys 7
e2e_wait_for "Select 1 thru 8"
e2e_keys 7
e2e_assert_exit 0
e2e_assert_restored

# A destination that fails gives its message with the reason, and a key
# goes back to the summary menu with the meal as it was; the program goes on.
while IFS=$'\t' read -r setting message; do
  rm -f "$work/job.pid"
  print_summary "$setting"
  e2e_wait_row 24 "$message" 10
  e2e_expect_row 25 "Hit any key to go back, then print again when the printer is ready."
  job_running && e2e_fail "'$setting' left its command running"
  e2e_keys Space
  # The summary menu throws away keys typed before it is back.
  e2e_wait_gone "Hit any key to go back"
  e2e_wait_for "STRIKE  1."
  e2e_expect_row 6 "$meal_totals"
  e2e_keys 7
  e2e_wait_for "Select 1 thru 8"
  e2e_keys 7
  e2e_assert_exit 0
  e2e_assert_restored
done <<'EOF'
|false	Device fault: exit status 1
|lp-that-is-not-installed -o raw	Device fault: sh: 1: lp-that-is-not-installed: not found (exit status 127)
|echo $$ > job.pid; exec sleep 100	Device timeout: did not finish in 5 seconds
FORKBASE	Device unavailable: FORKBASE: is FORKBASE
EOF
[ "$(sha256sum <"$work/FORKBASE")" = "$database_before" ] || e2e_fail "printing changed FORKBASE"

# Ctrl-C, pressed twice, while the program waits for a command that hangs.
rm -f "$work/job.pid"
print_summary "|echo \$\$ > job.pid; exec sleep 100"
e2e_until 5 job_running || e2e_fail "the print command did not start"
e2e_keys C-c C-c
e2e_assert_exit 130
e2e_assert_restored
# The job's end is asynchronous to the program's: give it a moment to go.
job_gone() { ! job_running; }
e2e_until 5 job_gone || e2e_fail "Ctrl-C left the print command running"

# No print job outlives the program, however it ends: stopped and continued
# from another terminal and then its own closed, or two ending signals at
# once, the second of which ends the program from its signal handler. The
# command and what it started (here a sleep) are one process group.
ended() { [ ! -e "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }
stopped() { grep -q '^State:[[:space:]]*T' "/proc/$1/status" 2>/dev/null; }
group_gone() { ! pgrep -g "$(cat "$work/job.pid")" >/dev/null; }
for ending in "stopped, continued, terminal closed" "two ending signals at once"; do
  rm -f "$work/job.pid"
  print_summary "|echo \$\$ > job.pid; sleep 100"
  e2e_until 5 job_running || e2e_fail "$ending: the print command did not start"
  pid=$(e2e_pid)
  case $ending in
    stopped*)
      kill -TSTP "$pid"
      e2e_until 5 stopped "$pid" || e2e_fail "$ending: the program did not stop"
      kill -CONT "$pid"
      sleep 0.3
      e2e_tmux kill-session -t main
      ;;
    *)
      # Both wait while it is stopped, so they come one right after the other.
      kill -STOP "$pid"
      kill -HUP "$pid"
      kill -TERM "$pid"
      kill -CONT "$pid"
      ;;
  esac
  e2e_until 5 ended "$pid" || e2e_fail "$ending: the program did not end"
  e2e_until 5 group_gone || e2e_fail "$ending: the print job's process group outlived the program"
done

echo "PASS: printing"

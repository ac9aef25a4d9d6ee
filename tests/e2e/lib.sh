# shellcheck shell=bash
# Helpers for the end-to-end tests: a program runs in a detached tmux
# session of exactly 80 x 25 on a private tmux server; the test types keys
# into it and reads the screen back.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init
#   e2e_start /some/folder /path/to/program [args...]
#   e2e_wait_for "text"; e2e_keys Up; e2e_wait_row 20 "KEY 0 72"
#   e2e_keys q; e2e_assert_exit 0; e2e_assert_restored
#
# The program is started from an interactive bash, as a person would, so
# Ctrl-Z really stops it and the shell takes the terminal; e2e_resume then
# has the shell continue it (fg).

set -euo pipefail

E2E_SOCKET=""
E2E_DIR=""
E2E_STATE=""
E2E_RUNS=0
E2E_LANG="C.UTF-8"
E2E_POLL=0.1
# How long a wait for the screen or the program may take: long enough for a
# machine busy with other tests; a passing wait ends as soon as it is met.
E2E_WAIT=20

e2e_init() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "FAIL: tmux is needed for the end-to-end tests" >&2
    exit 1
  fi
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/forkwise-e2e.XXXXXX")
  E2E_SOCKET="forkwise-e2e-$$"
  trap e2e_cleanup EXIT
  # The server stays when its last session ends: otherwise the next
  # e2e_start's new-session may reach a server on its way out and fail
  # ("server exited unexpectedly").
  echo "set-option -g exit-empty off" >"$E2E_DIR/tmux.conf"
  # Outside tmux as well: a test may run from inside someone's tmux, and
  # send-keys reads its text as UTF-8 only in a UTF-8 locale.
  unset TMUX
  export LC_ALL=C.UTF-8
}

e2e_cleanup() {
  # A test may define e2e_on_cleanup for processes of its own.
  if declare -F e2e_on_cleanup >/dev/null; then e2e_on_cleanup || true; fi
  # The program may run in a process group of its own that outlives the
  # tmux server; if it has not ended, it is ended by its pid.
  if [ -n "$E2E_STATE" ] && [ -s "$E2E_STATE/pid" ] && [ ! -e "$E2E_STATE/exit_code" ]; then
    kill -TERM "$(cat "$E2E_STATE/pid")" 2>/dev/null || true
  fi
  e2e_tmux kill-server >/dev/null 2>&1 || true
  [ -n "$E2E_DIR" ] && rm -rf "$E2E_DIR"
}

e2e_tmux() { tmux -L "$E2E_SOCKET" -f "$E2E_DIR/tmux.conf" "$@"; }

e2e_fail() {
  echo "FAIL: $*" >&2
  if e2e_tmux has-session -t main 2>/dev/null; then
    echo "--- screen ---" >&2
    e2e_tmux capture-pane -p -t main >&2 || true
    echo "--------------" >&2
  fi
  exit 1
}

# e2e_start FOLDER PROGRAM [ARGS...]: starts the program in FOLDER in a new
# session (ending any earlier one). E2E_LANG sets its locale.
e2e_start() {
  local folder=$1
  shift
  e2e_tmux kill-session -t main >/dev/null 2>&1 || true
  E2E_RUNS=$((E2E_RUNS + 1))
  E2E_STATE="$E2E_DIR/run$E2E_RUNS"
  mkdir -p "$E2E_STATE"
  local command
  command=$(printf '%q ' "$@")
  # The job: records the program's pid and exit code. It traps Ctrl-C so
  # that a program ended by it still has its exit code written.
  cat >"$E2E_STATE/job.sh" <<EOF
trap : INT
state=$(printf '%q' "$E2E_STATE")
bash -c 'echo \$\$ > "\$0/pid"; exec "\$@"' "\$state" $command
echo "\$?" > "\$state/exit_code.new" && mv "\$state/exit_code.new" "\$state/exit_code"
EOF
  # What the interactive shell runs: the job, continued with fg whenever it
  # stops (148 = 128 + SIGTSTP) and the test says so, then the settings after.
  cat >"$E2E_STATE/run.sh" <<EOF
cd $(printf '%q' "$folder") || exit 1
export TERM=xterm-256color LANG=$E2E_LANG LC_ALL=$E2E_LANG
state=$(printf '%q' "$E2E_STATE")
stty -g > "\$state/stty_before"
# A Ctrl-C that comes after the program has ended must not stop this script.
trap : INT
bash "\$state/job.sh"
status=\$?
while [ "\$status" = 148 ]; do
  stty -g > "\$state/stopped.new" && mv "\$state/stopped.new" "\$state/stopped"
  while [ ! -e "\$state/resume" ]; do sleep 0.05; done
  rm -f "\$state/resume" "\$state/stopped"
  fg >/dev/null 2>&1
  status=\$?
done
stty -g > "\$state/stty_after.new" && mv "\$state/stty_after.new" "\$state/stty_after"
echo "E2E: shell back"
exec sleep 3600
EOF
  e2e_tmux -u new-session -d -x 80 -y 25 -s main "env PS1='$ ' HISTFILE=/dev/null bash --noprofile --norc -i"
  e2e_type "source $(printf '%q' "$E2E_STATE/run.sh")"
  e2e_keys Enter
  local size
  size=$(e2e_tmux display -p -t main '#{window_width}x#{window_height}')
  [ "$size" = "80x25" ] || e2e_fail "the tmux window is $size, not 80x25"
  local waited=0
  while [ ! -s "$E2E_STATE/pid" ]; do
    sleep "$E2E_POLL"
    waited=$((waited + 1))
    [ "$waited" -lt 50 ] || e2e_fail "the program did not start"
  done
}

e2e_pid() { cat "$E2E_STATE/pid"; }
e2e_keys() { e2e_tmux send-keys -t main "$@"; }
e2e_type() { e2e_tmux send-keys -t main -l "$1"; }
e2e_screen() { e2e_tmux capture-pane -p -t main; }
# The screen with its colours as SGR sequences.
e2e_screen_colours() { e2e_tmux capture-pane -p -e -t main; }
# One row (1-25) with trailing blanks removed.
e2e_row() { e2e_screen | sed -n "$1p" | sed 's/[[:space:]]*$//'; }
e2e_flag() { e2e_tmux display -p -t main "#{$1}"; }

# e2e_until SECONDS COMMAND...: polls until COMMAND succeeds; false when
# it has not within the time.
e2e_until() {
  local limit=$1 tries i
  shift
  tries=$(awk -v s="$limit" -v p="$E2E_POLL" 'BEGIN { print int(s / p) }')
  for ((i = 0; i < tries; i++)); do
    if "$@"; then return 0; fi
    sleep "$E2E_POLL"
  done
  return 1
}

e2e_shows() { e2e_screen | grep -qF -- "$1"; }
e2e_row_is() { [ "$(e2e_row "$1")" = "$2" ]; }

# e2e_wait_for TEXT [SECONDS]: until the screen shows TEXT.
e2e_wait_for() {
  e2e_until "${2:-$E2E_WAIT}" e2e_shows "$1" || e2e_fail "the screen did not show '$1' within ${2:-$E2E_WAIT} s"
}

# e2e_wait_gone TEXT [SECONDS]: until the screen no longer shows TEXT (a
# menu that throws away keys typed ahead is back once its dialogue is gone).
e2e_wait_gone() {
  e2e_until "${2:-$E2E_WAIT}" e2e_hides "$1" || e2e_fail "the screen still showed '$1' after ${2:-$E2E_WAIT} s"
}
e2e_hides() { ! e2e_shows "$1"; }

# e2e_wait_row ROW TEXT [SECONDS]: until that row is exactly TEXT.
e2e_wait_row() {
  e2e_until "${3:-$E2E_WAIT}" e2e_row_is "$1" "$2" || e2e_fail "row $1 is '$(e2e_row "$1")', not '$2', after ${3:-$E2E_WAIT} s"
}

# e2e_wait_file NAME [SECONDS]: until the run's state file NAME exists.
e2e_wait_file() {
  e2e_until "${2:-$E2E_WAIT}" test -e "$E2E_STATE/$1" || e2e_fail "no '$1' within ${2:-$E2E_WAIT} s"
}

# e2e_assert_exit CODE [SECONDS]: the program ended with that exit code.
e2e_assert_exit() {
  local expected=$1
  e2e_wait_file exit_code "${2:-$E2E_WAIT}"
  local got
  got=$(cat "$E2E_STATE/exit_code")
  [ "$got" = "$expected" ] || e2e_fail "exit code $got, expected $expected"
}

# The terminal is as the shell had it: same line settings, the normal
# screen (not the program's alternate one), the cursor shown, and the shell
# writing to it again.
e2e_assert_restored() {
  e2e_wait_file stty_after
  cmp -s "$E2E_STATE/stty_before" "$E2E_STATE/stty_after" ||
    e2e_fail "terminal settings changed: $(cat "$E2E_STATE/stty_before") -> $(cat "$E2E_STATE/stty_after")"
  e2e_wait_for "E2E: shell back"
  [ "$(e2e_flag alternate_on)" = 0 ] || e2e_fail "still on the alternate screen"
  [ "$(e2e_flag cursor_flag)" = 1 ] || e2e_fail "the cursor is still hidden"
  [ "$(e2e_flag keypad_cursor_flag)" = 0 ] || e2e_fail "the cursor keys are still in application mode"
}

# While the program is stopped by Ctrl-Z: the terminal is the shell's.
e2e_assert_suspended() {
  e2e_wait_file stopped
  cmp -s "$E2E_STATE/stty_before" "$E2E_STATE/stopped" || e2e_fail "stopped, but the terminal settings are the program's"
  [ "$(e2e_flag alternate_on)" = 0 ] || e2e_fail "stopped, but still on the alternate screen"
  [ "$(e2e_flag cursor_flag)" = 1 ] || e2e_fail "stopped, but the cursor is hidden"
}

e2e_resume() { : >"$E2E_STATE/resume"; }

# e2e_program PATH: the program's absolute path; fails the test when it is missing.
e2e_program() {
  local path
  path="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
  [ -x "$path" ] || e2e_fail "no program $path"
  printf '%s\n' "$path"
}

# e2e_work_folder: makes the test's working folder with a copy of the shipped
# FORKBASE (an empty one where there is none) and prints its path.
e2e_work_folder() {
  local work="$E2E_DIR/work" shipped
  shipped="$(dirname "${BASH_SOURCE[0]}")/../../data/FORKBASE"
  mkdir -p "$work"
  if [ -f "$shipped" ]; then cp "$shipped" "$work/FORKBASE"; else : >"$work/FORKBASE"; fi
  printf '%s\n' "$work"
}

# e2e_answer TEXT: types one answer and ends it with Enter.
e2e_answer() {
  [ -z "$1" ] || e2e_type "$1"
  e2e_keys Enter
}

# e2e_expect_row ROW TEXT: that row shows exactly TEXT now.
e2e_expect_row() {
  e2e_row_is "$1" "$2" || e2e_fail "row $1 is '$(e2e_row "$1")', expected '$2'"
}

#!/bin/bash
# The terminal backend in a real terminal (tmux): glyphs, colours, keys,
# resizing, and the terminal given back on every way out.
# Arguments: the forkwise and forkinfo programs; console_demo is beside them.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

demo="$(cd "$(dirname "$1")" && pwd)/console_demo"
[ -x "$demo" ] || { echo "FAIL: no $demo" >&2; exit 1; }
e2e_init
work="$E2E_DIR/work"
mkdir -p "$work"

start_demo() {
  e2e_start "$work" "$demo"
  e2e_wait_for "COLOUR TEST"
  count=0
}

# ---- Glyphs and colours ----
start_demo
[ "$(e2e_row 2)" = "  ╔══════════════════════╗" ] || e2e_fail "box top: '$(e2e_row 2)'"
[ "$(e2e_row 3)" = "  ║ COLOUR TEST          ║" ] || e2e_fail "box side: '$(e2e_row 3)'"
[ "$(e2e_row 4)" = "  ╚══════════════════════╝" ] || e2e_fail "box bottom: '$(e2e_row 4)'"
[ "$(e2e_flag alternate_on)" = 1 ] || e2e_fail "the program does not use the alternate screen"
colour_row=$(e2e_screen_colours | sed -n 3p)
# Light red on blue (PC colours 12 and 1) is bright red (91) on blue (44);
# the box is yellow (PC 14: bright yellow, 93).
sgr() { grep -qE $'\e\\[([0-9;]*;)?'"$1"'[;m]' <<<"$colour_row"; }
sgr 91 || e2e_fail "no light red in: $(cat -v <<<"$colour_row")"
sgr 44 || e2e_fail "no blue background in: $(cat -v <<<"$colour_row")"
sgr 93 || e2e_fail "no yellow in: $(cat -v <<<"$colour_row")"

# ---- Keys: what tmux sends for each, and the PC key it must become ----
check_key() {
  local expected=$1
  shift
  count=$((count + 1))
  e2e_keys "$@"
  e2e_wait_row 21 "COUNT $count"
  [ "$(e2e_row 20)" = "$expected" ] || e2e_fail "keys '$*' gave '$(e2e_row 20)', expected '$expected'"
}
while read -r expected keys; do
  # shellcheck disable=SC2086
  check_key "${expected//_/ }" $keys
done <<'EOF'
KEY_0_72 Up
KEY_0_80 Down
KEY_0_75 Left
KEY_0_77 Right
KEY_0_71 Home
KEY_0_79 End
KEY_0_73 PPage
KEY_0_81 NPage
KEY_0_82 IC
KEY_0_83 DC
KEY_0_59 F1
KEY_0_68 F10
KEY_0_133 F11
KEY_0_134 F12
KEY_0_84 S-F1
KEY_0_115 C-Left
KEY_0_116 C-Right
KEY_0_15 BTab
KEY_13 Enter
KEY_8 BSpace
KEY_9 Tab
KEY_97 a
KEY_65 A
KEY_1 C-a
KEY_0_16 M-q
KEY_0_45 M-x
KEY_0_50 M-m
KEY_0_120 M-1
KEY_0_129 M-0
KEY_56 KP8
KEY_55 KP7
KEY_48 KP0
KEY_47 KP/
EOF

# A character code page 437 has becomes its code.
count=$((count + 1))
e2e_type "é"
e2e_wait_row 21 "COUNT $count"
[ "$(e2e_row 20)" = "KEY 130" ] || e2e_fail "é gave '$(e2e_row 20)'"
# One it lacks is dropped (with a beep): the next key is the next one counted.
e2e_type "€"
check_key "KEY 98" b

# A lone Esc arrives at once, not after a long wait for more of a sequence.
count=$((count + 1))
before=$(date +%s%N)
e2e_keys Escape
E2E_POLL=0.02 e2e_wait_row 21 "COUNT $count" 2
elapsed_ms=$((($(date +%s%N) - before) / 1000000))
[ "$(e2e_row 20)" = "KEY 27" ] || e2e_fail "Esc gave '$(e2e_row 20)'"
[ "$elapsed_ms" -le 500 ] || e2e_fail "Esc took $elapsed_ms ms"

# ---- Too small a terminal: a request to enlarge it that names the program; keys typed at it are dropped ----
e2e_tmux resize-window -t main -x 60 -y 20
e2e_wait_for "console_demo needs a terminal"
e2e_screen | tr -s ' \n' ' ' | grep -qF "console_demo needs a terminal of at least 80 x 25; this one is 60 x 20." ||
  e2e_fail "no clear request to enlarge"
e2e_type "z"
sleep 0.3
e2e_tmux resize-window -t main -x 80 -y 25
e2e_wait_for "COUNT $count"
[ "$(e2e_row 2)" = "  ╔══════════════════════╗" ] || e2e_fail "not redrawn after the resize: '$(e2e_row 2)'"
check_key "KEY 121" y

# ---- Normal end ----
e2e_keys q
e2e_assert_exit 0
e2e_assert_restored

# ---- SIGTERM ----
start_demo
kill -TERM "$(e2e_pid)"
e2e_assert_exit 143
e2e_assert_restored

# ---- SIGHUP (the terminal window closed, say) ----
start_demo
kill -HUP "$(e2e_pid)"
e2e_assert_exit 129
e2e_assert_restored

# ---- A fatal error: the terminal first, then the message on the shell's screen ----
e2e_start "$work" "$demo" fail
e2e_wait_for "COLOUR TEST"
e2e_keys x
e2e_assert_exit 70
e2e_assert_restored
e2e_shows "console_demo: fatal error: the demo failed on purpose" || e2e_fail "no message after the fatal error"

# ---- Ctrl-Z, continue, then Ctrl-C ----
start_demo
e2e_keys C-z
e2e_assert_suspended
e2e_resume
back_on_screen() { [ "$(e2e_flag alternate_on)" = 1 ] && e2e_row_is 2 "  ╔══════════════════════╗"; }
e2e_until 5 back_on_screen || true
[ "$(e2e_flag alternate_on)" = 1 ] || e2e_fail "not back on the program's screen after continuing"
[ "$(e2e_row 2)" = "  ╔══════════════════════╗" ] || e2e_fail "not redrawn after continuing"
check_key "KEY 0 72" Up
e2e_keys C-c
e2e_assert_exit 130
e2e_assert_restored

# ---- A terminal without UTF-8: line drawing characters stand in ----
# tmux keeps them as the VT100 line-drawing set: Shift Out, then the letters.
E2E_LANG=C start_demo
e2e_screen_colours | sed -n 2p | grep -qF $'\x0elqqqqqqqqqqqqqqqqqqqqqqk' ||
  e2e_fail "no line-drawing box without UTF-8: $(e2e_screen_colours | sed -n 2p | cat -v)"
check_key "KEY 0 72" Up
e2e_keys q
e2e_assert_exit 0
e2e_assert_restored

# ---- Every write of the start reaches an open descriptor ----
# The start leaves the screen once unseen, to draw whole frames after; what it
# sends then must go nowhere, never to a closed standard output.
trace="$E2E_DIR/start.trace"
e2e_start "$work" strace -o "$trace" -e trace=write "$demo"
e2e_wait_for "COLOUR TEST"
e2e_keys q
e2e_assert_exit 0
grep -q '^write(1,' "$trace" || e2e_fail "strace saw no write: $(head -3 "$trace")"
if grep -q 'EBADF' "$trace"; then e2e_fail "writes to a closed descriptor: $(grep -m2 EBADF "$trace")"; fi

# ---- Not a terminal ----
set +e
message=$("$demo" </dev/null 2>&1 >/dev/null)
status=$?
set -e
[ "$status" = 1 ] || e2e_fail "without a terminal: exit code $status"
[ "$message" = "console_demo: standard input and output must be a terminal" ] || e2e_fail "without a terminal: '$message'"

echo "PASS: console terminal"

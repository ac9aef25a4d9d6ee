#!/bin/bash
# The main program and the help program in a real terminal (tmux): the title
# screen, any key, the main menu, HELP, a help page, M back to the main
# program, QUIT with exit code 0 and the terminal given back.
# Arguments: the forkwise and forkinfo programs (side by side, as built).
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_init
forkwise=$(e2e_program "$1") || exit 1
forkinfo=$(e2e_program "$2") || exit 1
work=$(e2e_work_folder) || exit 1

title_screen() {
  e2e_wait_for "press space bar to continue" 10
  e2e_expect_row 4 "                                Version 3.5"
  e2e_row 1 | grep -q '^             ╔═════ ╔════╗ .* TM$' || e2e_fail "banner row 1: '$(e2e_row 1)'"
  e2e_expect_row 5 " ╔$(printf '═%.0s' {1..76})╗"
}

e2e_start "$work" "$forkwise"
title_screen
e2e_keys x  # any key, not only the space bar
e2e_wait_for "Select 1 thru 8 or use the cursor and enter." 10
e2e_expect_row 8 "║          1. FOOD DATA     Basic information and food exchanges              ║"
e2e_expect_row 25 "╚$(printf '═%.0s' {1..77})╝"

# HELP: forkinfo takes over the same terminal.
e2e_keys 5
e2e_wait_for "USER-SUPPORTED SOFTWARE" 10
e2e_row 1 | grep -q '^                 ╔═══ .* TM$' || e2e_fail "help banner row 1: '$(e2e_row 1)'"
e2e_keys Escape  # goes on from the title page
e2e_wait_for "REGISTRATION FORM 3.5"
e2e_expect_row 1 "╔$(printf '═%.0s' {1..77})╗"
e2e_expect_row 23 "║      < press space bar to continue, Esc to quit or M to run Forkwise >      ║"
e2e_keys Right  # an arrow goes on too, though its code ends in "M"
e2e_wait_for "a diet planning aid"

# M: the main program again, from its title.
e2e_keys M
title_screen
e2e_keys Space
e2e_wait_for "Select 1 thru 8 or use the cursor and enter." 10

# QUIT: exit code 0, the terminal restored.
e2e_keys 7
e2e_assert_exit 0
e2e_assert_restored
# The help program alone: Esc on page 4 ends it with exit code 0.
e2e_start "$work" "$forkinfo"
e2e_wait_for "USER-SUPPORTED SOFTWARE"
for page in "REGISTRATION FORM 3.5" "a diet planning aid" "USING THE PROGRAM" "BACKGROUND AND SOURCES"; do
  e2e_keys Space
  e2e_wait_for "$page"
done
e2e_keys Escape
e2e_assert_exit 0
e2e_assert_restored
echo "PASS: shell and help"

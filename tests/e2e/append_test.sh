#!/bin/bash
# Appending a food in a real terminal (tmux): the whole dialogue from the main
# menu, the record it adds to FORKBASE, and the food found afterwards in FOOD
# DATA after the reload.
# Arguments: the forkwise and forkinfo programs.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_init
forkwise=$(e2e_program "$1") || exit 1
work=$(e2e_work_folder) || exit 1
before=$(stat -c %s "$work/FORKBASE")

e2e_start "$work" "$forkwise"
e2e_wait_for "press space bar to continue"
e2e_keys Space
e2e_wait_for "Select 1 thru 8" 10
e2e_keys 4
e2e_wait_for "You must not move joystick or mouse during APPEND."
e2e_wait_for "DO YOU WISH TO CONTINUE?  y/n" 6
e2e_keys y
e2e_wait_row 24 "NAME OF THIS FOOD?"
e2e_answer "zzkiwi"
e2e_wait_row 24 "UNIT OF MEASURE?"
e2e_answer "1 ea"
e2e_wait_row 24 "FOOD GROUP # ?"
e2e_answer "6"
e2e_wait_row 24 "CALORIES?"
e2e_answer "46"
e2e_wait_row 24 "PROTEIN?"
e2e_answer "1"
e2e_wait_row 24 "CARBOHYDRATES?"
e2e_answer "11"
e2e_wait_row 24 "FATS?"
e2e_answer ""
e2e_wait_for "LAST CHANCE TO MAKE A SERIOUS ERROR. THINK TWICE!"
[ "$(e2e_row 7)" = "     zzkiwi                 1 ea      6    46        1     11" ] ||
  e2e_fail "review line: '$(e2e_row 7)'"
e2e_keys 2

# Written as one whole record behind the others, before the reload reads it.
e2e_wait_for "Select 1 thru 8" 10
after=$(stat -c %s "$work/FORKBASE")
[ "$after" = $((before + 36)) ] || e2e_fail "FORKBASE went from $before to $after bytes"
record=$(tail -c 36 "$work/FORKBASE")
[ "$record" = "zzkiwi         1 ea 6  46 1 11      " ] || e2e_fail "record written: '$record'"

# The reloaded table has it: FOOD DATA finds it without the suggestions.
e2e_keys 1
e2e_wait_for "ENTER FOOD NAME"
e2e_answer "zzkiwi"
e2e_wait_for "zzkiwi           1 ea" 5
e2e_screen | grep -qF "I did not find that" && e2e_fail "FOOD DATA did not find the new food"
e2e_answer "done"
e2e_wait_for "Select 1 thru 8"
e2e_keys 7
e2e_assert_exit 0
e2e_assert_restored
echo "PASS: append"

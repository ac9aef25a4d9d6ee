#!/bin/bash
# A meal in a real terminal (tmux): two foods of the shipped database with
# their quantities, the totals they add up to, and back to the main menu.
# Arguments: the forkwise and forkinfo programs.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_init
forkwise=$(e2e_program "$1") || exit 1
work=$(e2e_work_folder) || exit 1

# forkwise from its start to the first food name of a new meal.
start_meal() {
  e2e_start "$work" "$forkwise"
  e2e_wait_for "press space bar to continue"
  e2e_keys Space
  e2e_wait_for "Select 1 thru 8" 10
  e2e_keys 3
  e2e_wait_row 18 "ENTER FOOD NAME"
}

# From the totals back to the main menu, and out of forkwise.
leave_totals() {
  e2e_keys Enter
  e2e_wait_for "Select 1 thru 8"
  e2e_keys 7
  e2e_assert_exit 0
  e2e_assert_restored
}

start_meal
e2e_expect_row 25 "                                                    TO TOTAL OR QUIT, TYPE done"
# bread: 1 sl, group 1, 80 kcal, 3 g protein, 15 g carbohydrate, .2 g fat
e2e_answer "Bread"
e2e_wait_for "How many- 1 sl ? ____"
e2e_expect_row 2 "    bread               1 sl      1     80          3     15      .2"
e2e_expect_row 25 "I FOUND  bread            MEASURED BY THE  1 sl     TO TOTAL OR QUIT, TYPE done"
e2e_answer "2"
e2e_wait_row 18 "ENTER FOOD NAME"

# apple: 1 sm, group 6, 77 kcal, .4 g protein, 21 g carbohydrate, .3 g fat
e2e_answer "apple"
e2e_wait_for "How many- 1 sm ? ____"
e2e_expect_row 2 "    apple               1 sm      6     77          .4    21      .3"
e2e_answer "1"
e2e_wait_row 18 "ENTER FOOD NAME"
e2e_answer "done"

# 2 x bread + 1 x apple: 237 kcal, 6.4 g protein, 51 g carbohydrate, .7 g
# fat; 2 bread exchanges, 1.4 fruit, and the apple's protein and fat as
# .06 meat and .06 fat exchanges.
e2e_wait_for "EXCHANGES"
e2e_expect_row 6 "║       237   Calories                 ║               EXCHANGES               ║"
e2e_expect_row 7 "║         6   gm. Protein              ║   2.0  Bread          0.0  Milk       ║"
e2e_expect_row 8 "║        51   gm. Carbohydrates        ║   0.1  Meat           0.0  Vegetable  ║"
e2e_expect_row 9 "║         1   gm. Fat                  ║   0.1  Fat            1.4  Fruit      ║"
leave_totals

# Typed without a pause, the keys after a name that is not found never pick
# in the picker that opens for it (before, they chose a tostada and the apple
# was lost): the picker waits for a key pressed while it is shown.
start_meal
e2e_keys "tossed salad" Enter 1 Enter apple Enter 1 Enter done Enter
e2e_wait_for "I did not find that."
# No "to" name holds the words typed: the names holding "salad" come first.
e2e_wait_for "Strike Enter to accept fruit salad"
sleep 0.5
e2e_shows "I did not find that." || e2e_fail "the keys typed ahead left the picker"
e2e_expect_row 18 ""
e2e_keys Escape
e2e_wait_row 18 "ENTER FOOD NAME"
e2e_expect_row 25 "NO  tossed salad        PLEASE CHECK THE FOOD LIST. TYPE done TO TOTAL OR QUIT"
e2e_answer "apple"
e2e_wait_for "How many- 1 sm ? ____"
e2e_answer "1"
e2e_wait_row 18 "ENTER FOOD NAME"
e2e_answer "done"
# The apple alone: 77 kcal, 1.4 fruit, no bread from a tostada.
e2e_wait_for "EXCHANGES"
e2e_expect_row 6 "║        77   Calories                 ║               EXCHANGES               ║"
e2e_expect_row 7 "║         0   gm. Protein              ║   0.0  Bread          0.0  Milk       ║"
e2e_expect_row 8 "║        21   gm. Carbohydrates        ║   0.1  Meat           0.0  Vegetable  ║"
e2e_expect_row 9 "║         0   gm. Fat                  ║   0.1  Fat            1.4  Fruit      ║"
leave_totals

echo "PASS: meal"

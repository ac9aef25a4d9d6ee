#!/bin/bash
# forkplan in a real terminal (tmux), from an empty folder to a printed day:
# the example plan made, two foods entered at breakfast as in a MEAL, the day
# screen's figures, the day sheet printed and read back by forkprint --text,
# the diary as CSV; --version from the shell.
# Arguments: the forkwise, forkinfo and forkprint programs; forkplan is
# beside forkwise.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_init
forkplan=$(e2e_program "$(dirname "$1")/forkplan") || exit 1
forkprint=$(e2e_program "$3") || exit 1
work="$E2E_DIR/empty"
mkdir -p "$work"

e2e_start "$work" "$forkplan"
e2e_wait_for "FORKPLAN  THERE IS NO MEAL PLAN IN THIS FOLDER"
e2e_keys y
e2e_wait_for "1 CARB CHOICE = 15 g"
# A folder without FORKBASE either: both notes are said, one a key, and
# the one behind the first is not lost to the key that shows it.
e2e_wait_for "FORKPLAN is the example plan: E makes it yours, or use a text editor.  (1 more)"
e2e_keys t
e2e_wait_for "No FORKBASE here: shipped foods used; start forkwise here once to copy them."
grep -q "AN EXAMPLE PLAN" "$work/FORKPLAN" || e2e_fail "FORKPLAN does not say it is an example"
e2e_expect_row 3 "►Breakfast     0.0/2   0.0/0   0.0/1   0.0/1   0.0/0   0.0/1      0    0.0    0"

e2e_keys Enter
e2e_wait_for "ENTER FOOD NAME"
e2e_answer "bread"
e2e_wait_for "How many- "
e2e_answer "2"
e2e_wait_for "ENTER FOOD NAME"
e2e_answer "skim milk"
e2e_wait_for "How many- "
e2e_answer "1"
e2e_wait_for "ENTER FOOD NAME"
e2e_answer "done"
e2e_wait_for "1 CARB CHOICE = 15 g"
e2e_row 3 | grep -qE '^►Breakfast +2\.0/2 +0\.0/0 +0\.[0-9]/1 +1\.0/1 ' || e2e_fail "breakfast: $(e2e_row 3)"
[ "$(grep -c $'\tBreakfast\t' "$work/FORKDIARY")" = 2 ] || e2e_fail "the diary does not hold the two foods"

e2e_keys p
e2e_wait_for "The day sheet is printed."
e2e_keys Escape
e2e_assert_exit 0
e2e_assert_restored

text=$(cd "$work" && "$forkprint" --text)
grep -q "FORKPLAN DAY SHEET" <<<"$text" || e2e_fail "forkprint --text has no day sheet: $text"
grep -qE '^ +2 1 sl  bread ' <<<"$text" || e2e_fail "the day sheet lacks the bread: $text"
grep -qE '^Breakfast  \(2 foods' <<<"$text" || e2e_fail "the day sheet lacks breakfast: $text"

csv=$(cd "$work" && "$forkplan" --csv)
grep -q "^Date,Meal,Food," <<<"$csv" || e2e_fail "the CSV has no header"
[ "$(grep -v 'MEAL TOTAL\|MEAL PLAN' <<<"$csv" | grep -c ',Breakfast,')" = 2 ] || e2e_fail "the CSV lacks the foods: $csv"
grep -q ',Breakfast,MEAL PLAN: the exchanges the plan of that day allows,,,,,,,,,,2.00,0.00,1.00,1.00,0.00,1.00,' <<<"$csv" ||
  e2e_fail "the CSV lacks the meal's plan: $csv"
[ "$(grep -c ',Breakfast,MEAL TOTAL' <<<"$csv")" = 1 ] || e2e_fail "the CSV lacks the meal's row: $csv"
# The further nutrients after the columns there were: the skim milk kept the
# shipped values of its unit, the reference bread knows none, so neither
# does the meal's row.
[[ "$(head -1 <<<"$csv" | tr -d '\r')" == *",Fruit exchanges,Fibre (g),Sugars (g),Saturated fat (g),Sodium (mg),Potassium (mg),Cholesterol (mg)" ]] ||
  e2e_fail "the CSV's header: $(head -1 <<<"$csv")"
grep -qP '\tskim milk\t1 cup\t1\t.*\t0\t12\.47\t0\.14\t102\.9\t382\.2\t4\.9$' "$work/FORKDIARY" ||
  e2e_fail "the diary's skim milk: $(cat "$work/FORKDIARY")"
grep -qE ',skim milk,.*,0,12\.47,0\.14,102\.9,382\.2,4\.9'$'\r''$' <<<"$csv" || e2e_fail "the CSV's skim milk: $csv"
grep -qE ',bread,.*,,,,,,'$'\r''$' <<<"$csv" || e2e_fail "the CSV's bread: $csv"
grep -qE ',Breakfast,MEAL TOTAL.*,,,,,,'$'\r''$' <<<"$csv" || e2e_fail "the CSV's meal row: $csv"
# Dates given twice, or the wrong way round, are said, never taken silently.
for args in "--from 2026-12-01 --from 2026-12-02" "--from 2026-12-02 --to 2026-12-01"; do
  # shellcheck disable=SC2086
  if (cd "$work" && "$forkplan" --csv $args >/dev/null 2>"$E2E_DIR/dates.err"); then
    e2e_fail "forkplan --csv $args was taken"
  fi
  grep -qE 'given twice|is later than --to' "$E2E_DIR/dates.err" || e2e_fail "--csv $args said: $(cat "$E2E_DIR/dates.err")"
done
version=$(sed -n 's/^project(forkwise VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$("$forkplan" --version | head -1)" = "forkplan $version" ] || e2e_fail "--version"
echo "PASS: forkplan"

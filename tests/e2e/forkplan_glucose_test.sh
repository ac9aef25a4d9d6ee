#!/bin/bash
# forkplan's glucose in a real terminal (tmux), from an empty folder: a plan
# with targets in mmol/L, three days of foods with readings before and after
# breakfast and a note, the glucose view, the record for the care team
# printed and read back by forkprint --text, and the readings as CSV.
# Arguments: the forkwise, forkinfo and forkprint programs; forkplan is
# beside forkwise.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_init
forkplan=$(e2e_program "$(dirname "$1")/forkplan") || exit 1
forkprint=$(e2e_program "$3") || exit 1
work="$E2E_DIR/empty"
mkdir -p "$work"
# The plan as the care team writes it, in any text editor.
printf '%s\n' "glucose unit: mmol/L" "glucose before meals: 4.4-7.2" "glucose after meals: under 10" \
  "Breakfast: 2 bread, 1 milk" "Lunch: 2 bread, 2 meat" >"$work/FORKPLAN"

e2e_start "$work" "$forkplan"
e2e_wait_for "1 CARB CHOICE = 15 g"

# Today, then the two days before it: bread at breakfast, a reading before
# and one after it, and a note.
day=0
for values in "5.8 8.1" "6.0 9.0" "6.2 10.5"; do
  read -r before after <<<"$values"
  e2e_keys Enter
  e2e_wait_for "ENTER FOOD NAME"
  e2e_answer "bread"
  e2e_wait_for "How many- "
  e2e_answer "2"
  e2e_wait_for "ENTER FOOD NAME"
  e2e_answer "done"
  e2e_wait_for "food"
  e2e_keys g
  e2e_wait_for "1 BEFORE 2 AFTER"
  e2e_keys 1
  e2e_wait_for "Time"
  e2e_answer "07:30"
  e2e_wait_for "Glucose in mmol/L"
  e2e_answer "$before"
  e2e_wait_for "Glucose before Breakfast at 07:30"
  e2e_keys g
  e2e_wait_for "1 BEFORE 2 AFTER"
  e2e_keys 2
  e2e_wait_for "Time"
  e2e_answer "09:40"
  e2e_wait_for "Glucose in mmol/L"
  e2e_answer "$after"
  e2e_wait_for "Glucose after Breakfast at 09:40"
  e2e_keys n
  e2e_wait_for "A note of"
  e2e_keys m
  e2e_wait_for "Note:"
  e2e_answer "walked 30 min"
  e2e_wait_for "The note of Breakfast is kept."
  day=$((day + 1))
  [ $day = 3 ] || e2e_keys PageUp
done

e2e_keys t Tab
e2e_wait_for "GLUCOSE IN mmol/L"
e2e_row 3 | grep -qE '^►Breakfast +07:30 5\.8 +09:40 8\.1 ' || e2e_fail "the glucose view: $(e2e_row 3)"
e2e_keys r
e2e_wait_for "Record of how many days"
e2e_keys Enter
e2e_wait_for "The record of 3 days is printed."
e2e_keys Escape
e2e_assert_exit 0
e2e_assert_restored

text=$(cd "$work" && "$forkprint" --text)
grep -q "FORKPLAN RECORD FOR THE CARE TEAM" <<<"$text" || e2e_fail "forkprint --text has no record: $text"
[ "$(grep -c '^  glucose before 07:30 ' <<<"$text")" = 3 ] || e2e_fail "the record lacks the readings: $text"
grep -q '^  glucose before 07:30 6.2   after 09:40 10.5 \^$' <<<"$text" || e2e_fail "the mark of 10.5: $text"
[ "$(grep -cE '^  note ([0-9:]{5} )?walked 30 min' <<<"$text")" = 3 ] || e2e_fail "the record lacks the notes: $text"
grep -qE '^Breakfast before +3 +6\.0 +100% \(3 of 3\) +0$' <<<"$text" || e2e_fail "the summary before: $text"
grep -qE '^Breakfast after +3 +9\.2 +67% \(2 of 3\) +0$' <<<"$text" || e2e_fail "the summary after: $text"

csv=$(cd "$work" && "$forkplan" --glucose-csv)
[ "$(head -1 <<<"$csv" | tr -d '\r')" = "Date,Time,Meal,Kind,Value,Unit,Note" ] || e2e_fail "the CSV's header: $csv"
[ "$(grep -c ',07:30,Breakfast,before,[0-9.]*,mmol/L,' <<<"$csv")" = 3 ] || e2e_fail "the CSV's readings: $csv"
[ "$(grep -c ',Breakfast,note,,,walked 30 min' <<<"$csv")" = 3 ] || e2e_fail "the CSV's notes: $csv"
grep -q "^$(date +%Y-%m-%d),07:30,Breakfast,before,5.8,mmol/L," <<<"$csv" || e2e_fail "today's reading: $csv"
echo "PASS: forkplan glucose"

#!/bin/bash
# Reports on paper without an FX-80 (tmux): with FORKWISE_PRINTER set to
# forkprint, each report forkwise prints becomes the next report-N.pdf in a
# folder; without it, the reports gathered in FORKPRN become FORKPRN.pdf.
# Arguments: the forkwise, forkinfo and forkprint programs.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_init
forkwise=$(e2e_program "$1") || exit 1
forkprint=$(e2e_program "$3") || exit 1
work=$(e2e_work_folder) || exit 1

# Makes a meal of two slices of bread and prints its summary totals and a
# copy of the totals screen, then quits.
print_meal() {
  e2e_wait_for "press space bar to continue"
  e2e_keys Space
  e2e_wait_for "Select 1 thru 8" 10
  e2e_keys 3
  e2e_wait_row 18 "ENTER FOOD NAME"
  e2e_answer "bread"
  e2e_wait_for "How many- 1 sl ? ____"
  e2e_answer "2"
  e2e_wait_row 18 "ENTER FOOD NAME"
  e2e_answer "done"
  e2e_wait_for "STRIKE  1."
  e2e_keys 1
  e2e_wait_for "What is the name of this summary"
  e2e_answer "lunch"
  # The menu is back, and takes keys, once the report is printed.
  e2e_wait_gone "What is the name of this summary" 10
  e2e_wait_for "STRIKE  1."
  e2e_keys 6
  e2e_wait_for "What is the name of this summary"
  e2e_answer "supper"
  e2e_wait_for "Totals for supper"
  e2e_keys 7
  e2e_wait_for "Select 1 thru 8"
  e2e_keys 7
  e2e_assert_exit 0
  e2e_assert_restored
}

e2e_start "$work" env FORKWISE_PRINTER="|$forkprint -o reports/ -" "$forkwise"
print_meal
[ -e "$work/FORKPRN" ] && e2e_fail "the reports went to FORKPRN too"
summary=$(pdftotext -layout "$work/reports/report-1.pdf" -)
grep -q "lunch" <<<"$summary" || e2e_fail "report-1.pdf is not the summary: $summary"
grep -q "160   CALORIES" <<<"$summary" || e2e_fail "report-1.pdf lacks the calories: $summary"
copy=$(pdftotext -layout "$work/reports/report-2.pdf" -)
grep -q "Totals for supper" <<<"$copy" || e2e_fail "report-2.pdf is not the screen copy: $copy"
grep -q "║       160   Calories" <<<"$copy" || e2e_fail "report-2.pdf lacks the boxed calories: $copy"
[ -e "$work/reports/report-3.pdf" ] && e2e_fail "a third report appeared"

e2e_start "$work" env -u FORKWISE_PRINTER "$forkwise"
print_meal
(cd "$work" && "$forkprint") || e2e_fail "forkprint failed on FORKPRN"
pdfinfo "$work/FORKPRN.pdf" | grep -q "Pages: *1$" || e2e_fail "FORKPRN.pdf is not one page"
both=$(pdftotext "$work/FORKPRN.pdf" -)
grep -q "lunch" <<<"$both" && grep -q "Totals for supper" <<<"$both" || e2e_fail "FORKPRN.pdf lacks a report: $both"

echo "PASS: forkprint"

#!/bin/bash
# forklist in a real terminal (tmux): paging, a group, a search, the printed
# list and the end; then its CSV, --help and --version from the shell.
# Arguments: the forkwise and forkinfo programs; forklist is beside them.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_init
forklist=$(e2e_program "$(dirname "$1")/forklist") || exit 1
work=$(e2e_work_folder) || exit 1
count=$(($(stat -c %s "$work/FORKBASE") / 36))

e2e_start "$work" "$forklist"
e2e_wait_for "FORKLIST  ALL GROUPS  FOOD 1 OF $count"
e2e_expect_row 5 "FOOD NAME       UNIT  GROUP  CAL PROT  CARB  FAT BREAD MEAT  FAT MILK VEG FRUIT"
e2e_keys NPage
e2e_wait_for "FOOD 19 OF $count"
e2e_keys End
e2e_wait_for "FOOD $count OF $count"
e2e_keys 2
e2e_wait_for "FORKLIST  GROUP 2 MEAT  FOOD 1 OF"
e2e_keys s
e2e_wait_row 24 "NAME BEGINS WITH?"
e2e_answer "cheddar"
e2e_wait_for "cheddar cheese  1 oz  MEAT"
e2e_keys p
e2e_wait_for "FOODS WENT TO THE PRINTER."
printed=$(head -n 1 "$work/FORKPRN")
[[ "$printed" == "FORKBASE  GROUP 2 MEAT"* ]] || e2e_fail "FORKPRN begins '$printed'"
e2e_keys Escape
e2e_assert_exit 0
e2e_assert_restored

cd "$work"
csv=$("$forklist" --csv)
[ "$(printf '%s\n' "$csv" | wc -l)" = $((count + 1)) ] || e2e_fail "the CSV has not one line a food"
[[ "$csv" == "Name,Unit,Group,Group name,Calories,"* ]] || e2e_fail "CSV header: ${csv%%$'\r'*}"
# The six further nutrients after the columns there were, from the shipped
# foods' FORKNUTR; the reference foods know none.
[[ "${csv%%$'\r'*}" == *",Fruit exchanges,Fibre (g),Sugars (g),Saturated fat (g),Sodium (mg),Potassium (mg),Cholesterol (mg)" ]] ||
  e2e_fail "CSV header: ${csv%%$'\r'*}"
grep -qF $'apple,1 sm,6,FRUIT,77,0.4,21,0.3,0.00,0.06,0.06,0.00,0.00,1.40,3.58,15.48,0.04,1.49,159.43,0\r' <<<"$csv" ||
  e2e_fail "the CSV's apple: $(grep '^apple,' <<<"$csv")"
grep -qE '^bread,1 sl,.*,,,,,,'$'\r''$' <<<"$csv" || e2e_fail "the CSV's bread: $(grep '^bread,' <<<"$csv")"
# Every record of a FORKBASE larger than the list's table, in order.
mkdir large
cat FORKBASE FORKBASE >large/FORKBASE
large=$(cd large && "$forklist" --csv 2>&1) || e2e_fail "the CSV of a large FORKBASE failed"
[ "$(printf '%s\n' "$large" | wc -l)" = $((2 * count + 1)) ] || e2e_fail "the CSV of $((2 * count)) foods has $(printf '%s\n' "$large" | wc -l) lines"
[ "$(printf '%s\n' "$large" | sed -n 2p)" = "$(printf '%s\n' "$large" | sed -n "$((count + 2))p")" ] ||
  e2e_fail "the CSV of the second copy does not begin with the first food"
version=$("$forklist" --version | head -1)
[[ "$version" =~ ^forklist\ [0-9.]+$ ]] || e2e_fail "--version: $version"
help=$("$forklist" --help)
[[ "$help" == *--csv* ]] || e2e_fail "--help does not name --csv"
status=0
"$forklist" --bogus 2>/dev/null || status=$?
[ "$status" = 2 ] || e2e_fail "an unknown option ended with $status, not 2"
mkdir empty && cd empty
status=0
"$forklist" --csv >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] && [ ! -e FORKBASE ] || e2e_fail "without FORKBASE: exit $status, and FORKBASE was created or not"
echo "PASS: forklist"

#!/bin/bash
# forkedit in a real terminal (tmux): a food changed and another deleted, the
# write refused while another program holds FORKBASE's lock, then written
# with the old file kept as FORKBASE.BAK; --version from the shell.
# Arguments: the forkwise and forkinfo programs; forkedit is beside them.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_init
forkedit=$(e2e_program "$(dirname "$1")/forkedit") || exit 1
command -v flock >/dev/null || e2e_fail "flock (util-linux) is needed to hold the lock"
work=$(e2e_work_folder) || exit 1
cp "$work/FORKBASE" "$E2E_DIR/before"
count=$(($(stat -c %s "$work/FORKBASE") / 36))
first_name=$(head -c 15 "$work/FORKBASE" | sed 's/ *$//')

e2e_on_cleanup() { [ -z "${holder:-}" ] || kill "$holder" 2>/dev/null; }

e2e_start "$work" "$forkedit"
e2e_wait_for "FORKEDIT  ALL GROUPS  FOOD 1 OF $count"
e2e_keys Enter
e2e_wait_row 13 "NAME OF THIS FOOD?"
e2e_answer ""
e2e_wait_row 14 "UNIT OF MEASURE?"
e2e_answer "0.5"
e2e_wait_for "THE FIRST CHARACTER FOR THIS ENTRY MUST BE A NUMBER."
e2e_answer "9 oz"
e2e_wait_row 15 "FOOD GROUP # ?"
for _ in 1 2 3 4 5; do e2e_answer ""; done
e2e_wait_for "MAKE THIS CHANGE?  y/n"
e2e_keys y
e2e_wait_for "1 CHANGE NOT WRITTEN YET"
e2e_keys Down d
e2e_wait_for "?  y/n"
e2e_keys y
e2e_wait_for "2 CHANGES NOT WRITTEN YET"

# Another program holds the lock: nothing is written, the changes wait.
# The holder is the process with the lock itself, so ending it lets it go.
bash -c 'exec 9<"$0" && flock 9 && exec sleep 30' "$work/FORKBASE" &
holder=$!
e2e_until 5 bash -c "! flock -n '$work/FORKBASE' true" || e2e_fail "the lock was not taken"
e2e_keys w
e2e_wait_for "FORKBASE was not written: another program is using it; try again soon."
cmp -s "$work/FORKBASE" "$E2E_DIR/before" || e2e_fail "FORKBASE changed while another program held its lock"
kill "$holder"
wait "$holder" 2>/dev/null || true
holder=""

# The first food, a shipped one, has another unit now: its further
# nutrients were of the old one, and are not known for the new one.
e2e_keys w
e2e_wait_for "FORKBASE WRITTEN; $first_name KNOWS NO FURTHER NUTRIENTS FOR ITS NEW UNIT."
e2e_keys Escape
e2e_assert_exit 0
e2e_assert_restored

cmp -s "$work/FORKBASE.BAK" "$E2E_DIR/before" || e2e_fail "FORKBASE.BAK is not the old database"
! compgen -G "$work/FORKBASE.new*" >/dev/null || e2e_fail "a new file was left behind"
[ "$(stat -c %s "$work/FORKBASE")" = $(((count - 1) * 36)) ] || e2e_fail "FORKBASE is not one food shorter"
record=$(head -c 36 "$work/FORKBASE")
[[ "$record" == "$(printf '%-15s' "$first_name")9 oz "* ]] || e2e_fail "first record written: '$record'"
cmp -s <(tail -c +73 "$work/FORKBASE") <(tail -c +109 "$E2E_DIR/before") || e2e_fail "the foods after the deleted one changed"
grep -qxF "$(printf '%s\t9 oz\t\t\t\t\t\t' "$first_name")" "$work/FORKNUTR" || e2e_fail "FORKNUTR: $(cat "$work/FORKNUTR")"

cd "$work"
version=$("$forkedit" --version | head -1)
[[ "$version" =~ ^forkedit\ [0-9.]+$ ]] || e2e_fail "--version: $version"
echo "PASS: forkedit"

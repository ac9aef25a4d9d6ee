#!/bin/bash
# The files the programs make on the way to FORKBASE are made under names
# nobody can foresee, exclusively: links another user plants in a shared
# folder under the names that could be guessed (the first start's copy as
# FORKBASE.part-<pid>, forkedit's new file as FORKBASE.NEW) are never written
# through, and FORKBASE becomes a file of its own, not one of them.
# Arguments: the forkwise and forkinfo programs; forkedit is beside them.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_init
forkwise=$(e2e_program "$1") || exit 1
forkedit=$(e2e_program "$(dirname "$1")/forkedit") || exit 1
shipped="$(dirname "$0")/../../data/FORKBASE"
[ -f "$shipped" ] || e2e_fail "no shipped FORKBASE in data/"

outside="$E2E_DIR/outside"
mkdir -p "$outside"
echo "a file of someone else's" >"$outside/theirs"
theirs_before=$(sha256sum <"$outside/theirs")
work="$E2E_DIR/shared"
mkdir -p "$work"

links_intact() {
  local name
  for name in "$@"; do
    [ "$(readlink "$work/$name")" = "$outside/theirs" ] || e2e_fail "the planted $name was changed or removed"
  done
  [ "$(sha256sum <"$outside/theirs")" = "$theirs_before" ] || e2e_fail "the file a planted link names was written"
  [ -f "$work/FORKBASE" ] && [ ! -L "$work/FORKBASE" ] || e2e_fail "FORKBASE is not a file of its own"
}

# The first start: the links are planted under the names of the program's
# own pid (the shell's, which the program takes over by exec).
e2e_start "$work" bash -c 'for name in "FORKBASE.part-$$" FORKBASE.part FORKBASE.NEW FORKBASE.new; do
    ln -s "$0" "$name"; done; exec "$1"' "$outside/theirs" "$forkwise"
e2e_wait_for "press space bar to continue" 10
e2e_keys Space
e2e_wait_for "Select 1 thru 8" 10
e2e_keys 7
e2e_assert_exit 0
e2e_assert_restored
pid=$(e2e_pid)
links_intact "FORKBASE.part-$pid" FORKBASE.part FORKBASE.NEW FORKBASE.new
cmp -s "$work/FORKBASE" "$shipped" || e2e_fail "the first start's FORKBASE is not the shipped database"

# forkedit's whole rewrite, one food deleted, with FORKBASE.NEW planted.
count=$(($(stat -c %s "$work/FORKBASE") / 36))
e2e_start "$work" "$forkedit"
e2e_wait_for "FORKEDIT  ALL GROUPS  FOOD 1 OF $count"
e2e_keys d
e2e_wait_for "?  y/n"
e2e_keys y
e2e_wait_for "1 CHANGE NOT WRITTEN YET"
e2e_keys w
e2e_wait_for "FORKBASE WRITTEN WITH $((count - 1)) FOODS; THE OLD ONE IS KEPT AS FORKBASE.BAK."
e2e_keys Escape
e2e_assert_exit 0
e2e_assert_restored
links_intact FORKBASE.NEW FORKBASE.new
[ "$(stat -c %s "$work/FORKBASE")" = $(((count - 1) * 36)) ] || e2e_fail "FORKBASE is not one food shorter"

# In a folder anybody may write that is sticky (as /tmp), a link another
# user planted under the name of forkprint's PDF is not followed: the file it
# names is kept, and the link too. (Giving a link to another user takes root.)
forkprint=$3
if [ "$(id -u)" = 0 ] && [ -n "$forkprint" ]; then
  sticky="$E2E_DIR/sticky"
  mkdir -p "$sticky"
  chmod 1777 "$sticky"
  printf 'a report\r\n' >"$sticky/FORKPRN"
  ln -s "$outside/theirs" "$sticky/FORKPRN.pdf"
  chown -h 65534 "$sticky/FORKPRN.pdf"
  said=$(cd "$sticky" && "$forkprint" 2>&1) && e2e_fail "forkprint wrote through another user's link"
  grep -qF "FORKPRN.pdf: it is a link another user made in a shared folder" <<<"$said" ||
    e2e_fail "forkprint did not say why: $said"
  [ "$(readlink "$sticky/FORKPRN.pdf")" = "$outside/theirs" ] || e2e_fail "the planted FORKPRN.pdf was changed"
  [ "$(sha256sum <"$outside/theirs")" = "$theirs_before" ] || e2e_fail "the file a planted link names was written"
fi

echo "PASS: planted links"

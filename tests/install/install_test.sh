#!/bin/bash
# cmake --install: the programs in bin/, the shipped database in
# share/forkwise/, the manual pages in share/man/man1/; the installed
# programs answer their options, hand off to each other, and a first start in
# a folder of one's own finds the shipped database.
# Argument: the build folder.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
e2e_init
prefix="$E2E_DIR/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || e2e_fail "cmake --install"

for path in bin/forkwise bin/forkinfo bin/forklist bin/forkedit bin/forkplan share/forkwise/FORKBASE \
  share/man/man1/forkwise.1 share/man/man1/forkinfo.1 share/man/man1/forklist.1 share/man/man1/forkedit.1 \
  share/man/man1/forkplan.1; do
  [ -f "$prefix/$path" ] || e2e_fail "not installed: $path"
done
cmp -s "$prefix/share/forkwise/FORKBASE" "$source_dir/data/FORKBASE" || e2e_fail "the shipped FORKBASE differs"
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$prefix"/share/man/man1/fork{wise,info,list,edit,plan}.1 2>&1)
  [ -z "$warnings" ] || e2e_fail "the manual pages have faults: $warnings"
fi

# The options, as Linux programs answer them.
version=$(sed -n 's/^project(forkwise VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
for program in forkwise forkinfo forklist forkedit forkplan; do
  [ "$("$prefix/bin/$program" --version)" = "$program $version" ] || e2e_fail "$program --version"
  "$prefix/bin/$program" --help | head -1 | grep -qF "usage: $program" || e2e_fail "$program --help"
  set +e
  message=$("$prefix/bin/$program" --colour 2>&1 >/dev/null)
  status=$?
  set -e
  [ "$status" = 2 ] || e2e_fail "$program with a wrong argument: exit code $status"
  grep -qF "usage: $program" <<<"$message" || e2e_fail "$program with a wrong argument said '$message'"
done

# Installed forkinfo hands off to the installed forkwise (M), which starts in
# a folder of one's own.
home="$E2E_DIR/home"
mkdir -p "$home"
e2e_start "$home" "$prefix/bin/forkinfo"
e2e_wait_for "USER-SUPPORTED SOFTWARE"
e2e_keys Space
e2e_wait_for "REGISTRATION FORM 3.5"
e2e_keys M
e2e_wait_for "press space bar to continue" 10
e2e_keys Space
e2e_wait_for "it is made as a copy of the shipped food database" 10
e2e_wait_for "Select 1 thru 8" 10
cmp -s "$home/FORKBASE" "$prefix/share/forkwise/FORKBASE" || e2e_fail "the first start did not copy the shipped database"
e2e_keys 7
e2e_assert_exit 0
e2e_assert_restored

# The next start finds it and says nothing; a food appended to it stays.
printf '%-15s%-5s%s%4s%2s%3s%2s    ' "my own" "1 oz" 1 80 2 15 1 >>"$home/FORKBASE"
mine=$(sha256sum <"$home/FORKBASE")
e2e_start "$home" "$prefix/bin/forkwise"
e2e_wait_for "press space bar to continue"
e2e_keys Space
e2e_wait_for "Select 1 thru 8" 10
e2e_keys 7
e2e_assert_exit 0
[ "$(sha256sum <"$home/FORKBASE")" = "$mine" ] || e2e_fail "the second start changed FORKBASE"

# From the build tree, the source tree's data/FORKBASE is the shipped one.
fresh="$E2E_DIR/fresh"
mkdir -p "$fresh"
e2e_start "$fresh" "$build/forkwise"
e2e_wait_for "press space bar to continue"
e2e_keys Space
e2e_wait_for "Select 1 thru 8" 10
e2e_keys 7
e2e_assert_exit 0
cmp -s "$fresh/FORKBASE" "$source_dir/data/FORKBASE" || e2e_fail "the build tree's first start did not copy data/FORKBASE"
echo "PASS: install"

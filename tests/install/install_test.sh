#!/bin/bash
# cmake --install: the programs in bin/, the shipped database in
# share/forkwise/, each program's manual page (compressed) in
# share/man/man1/, the copyright and changelog in share/doc/forkwise/; the
# installed programs answer their options, hand off to each other, and a
# first start in a folder of one's own finds the shipped database.
# Argument: the build folder.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
e2e_init
prefix="$E2E_DIR/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || e2e_fail "cmake --install"

# Every program the build installs (the build lists them), each with its
# manual page; no manual page without its program.
mapfile -t programs <"$build/programs.txt"
for program in forkwise forkinfo forkprint forkplus forklist forkedit forkplan; do
  grep -qxF "$program" "$build/programs.txt" || e2e_fail "the build does not install $program"
done
paths=(share/forkwise/FORKBASE share/forkwise/usda_foods.tsv share/forkwise/FORKNUTR share/doc/forkwise/copyright share/doc/forkwise/changelog.gz)
for program in "${programs[@]}"; do paths+=("bin/$program" "share/man/man1/$program.1.gz"); done
for path in "${paths[@]}"; do
  [ -f "$prefix/$path" ] || e2e_fail "not installed: $path"
done
for page in "$prefix"/share/man/man1/*; do
  grep -qxF "$(basename "$page" .1.gz)" "$build/programs.txt" || e2e_fail "a manual page of no program: $page"
done
cmp -s "$prefix/share/forkwise/FORKBASE" "$source_dir/data/FORKBASE" || e2e_fail "the shipped FORKBASE differs"

# Each manual page: compressed as Debian keeps them, free of faults groff
# finds, and naming the licence.
for program in "${programs[@]}"; do
  page=$prefix/share/man/man1/$program.1.gz
  gzip -t "$page" || e2e_fail "$program.1.gz is not gzip"
  zcat "$page" | grep -qF "MIT licence" || e2e_fail "$program.1 names no licence"
  warnings=$(zcat "$page" | groff -man -ww -z 2>&1) || e2e_fail "groff could not read $program.1: $warnings"
  [ -z "$warnings" ] || e2e_fail "$program.1 has faults: $warnings"
done

# The options, as Linux programs answer them; --version's first line is the
# name and version alone, the licence follows.
version=$(sed -n 's/^project(forkwise VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
for program in "${programs[@]}"; do
  answer=$("$prefix/bin/$program" --version)
  [ "$(head -1 <<<"$answer")" = "$program $version" ] || e2e_fail "$program --version: $answer"
  grep -qF "MIT licence" <<<"$answer" || e2e_fail "$program --version names no licence: $answer"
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

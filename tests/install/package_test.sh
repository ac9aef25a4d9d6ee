#!/bin/bash
# The Debian package: cpack -G DEB makes it from the build, with its runtime
# dependencies declared; its files land where they belong when unpacked into
# a scratch root, and the programs there answer.
# Argument: the build folder. Debian's packaging tools are on the test list
# of scripts/packages; without them this fails (cpack would quietly make a
# package that declares none of the libraries it needs).
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "FAIL: no $tool: scripts/setup_packages.sh run test installs it" >&2; exit 1; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/forkwise-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack"; }
debs=("$scratch"/out/forkwise_*.deb)
[ -f "${debs[0]}" ] || fail "no forkwise_*.deb made"
deb=${debs[0]}

# Every program the build installs, with its manual page compressed, the
# data, and the copyright and changelog where Debian keeps them.
mapfile -t programs <"$build/programs.txt"
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
paths=(./usr/share/forkwise/FORKBASE ./usr/share/forkwise/usda_foods.tsv ./usr/share/forkwise/FORKNUTR
  ./usr/share/doc/forkwise/copyright ./usr/share/doc/forkwise/changelog.gz)
for program in "${programs[@]}"; do paths+=("./usr/bin/$program" "./usr/share/man/man1/$program.1.gz"); done
for path in "${paths[@]}"; do
  grep -qxF "$path" <<<"$listing" || fail "the package lacks $path: $listing"
done
# Nothing of the build or the tests goes along.
if grep -E 'console_demo|_tests$|gtest|\.a$' <<<"$listing"; then fail "the package holds build files"; fi

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libncursesw6 libstdc++6 libcairo2 libfontconfig1 fonts-dejavu-core; do
  grep -q "$library" <<<"$depends" || fail "Depends does not name $library: $depends"
done

dpkg -x "$deb" "$scratch/root"
root=$scratch/root/usr
version=$(sed -n 's/^project(forkwise VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
for program in "${programs[@]}"; do
  [ -x "$root/bin/$program" ] || fail "$program is not an executable"
  answer=$("$root/bin/$program" --version)
  [ "$(head -1 <<<"$answer")" = "$program $version" ] || fail "$program --version: $answer"
  grep -qF "MIT licence" <<<"$answer" || fail "$program --version names no licence: $answer"
done
cmp -s "$root/share/forkwise/FORKBASE" "$source_dir/data/FORKBASE" || fail "the shipped FORKBASE differs"
cmp -s "$root/share/forkwise/usda_foods.tsv" "$source_dir/data/usda_foods.tsv" || fail "the USDA foods differ"
# The package as a package: its maintainer a real address, the copyright file
# in Debian's machine-readable form for the programs and the public-domain
# food data, the programs stripped of their symbols.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ "$maintainer" =~ ^[^@]+\ \<[^@]+@[^@]+\.[a-z]+\>$ && "$maintainer" != *localhost* ]] ||
  fail "Maintainer: $maintainer"
copyright=$root/share/doc/forkwise/copyright
head -1 "$copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright file is not machine-readable"
grep -qx "License: Expat" "$copyright" && grep -qx "License: public-domain" "$copyright" ||
  fail "the copyright file lacks the programs' or the data's licence"
zcat "$root/share/doc/forkwise/changelog.gz" | head -1 | grep -q "^forkwise ($version) " ||
  fail "the changelog does not start with $version"
for program in "${programs[@]}"; do
  file "$root/bin/$program" | grep -q ", stripped" || fail "$program is not stripped"
done
echo "PASS: package $(basename "$deb")"

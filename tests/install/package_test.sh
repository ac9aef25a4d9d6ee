#!/bin/bash
# The Debian package: cpack -G DEB makes it from the build, with its runtime
# dependencies declared; its files land where they belong when unpacked into
# a scratch root, and the programs there answer.
# Argument: the build folder. Skipped (77) without Debian's packaging tools.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool (dpkg-dev)"; exit 77; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/forkwise-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack"; }
debs=("$scratch"/out/forkwise_*.deb)
[ -f "${debs[0]}" ] || fail "no forkwise_*.deb made"
deb=${debs[0]}

listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/forkwise ./usr/bin/forkinfo ./usr/bin/forkprint ./usr/bin/forkplus \
  ./usr/bin/forklist ./usr/bin/forkedit ./usr/bin/forkplan ./usr/share/man/man1/forkplan.1 \
  ./usr/share/forkwise/FORKBASE ./usr/share/forkwise/usda_foods.tsv ./usr/share/man/man1/forkwise.1 \
  ./usr/share/man/man1/forkinfo.1 ./usr/share/man/man1/forkprint.1 ./usr/share/man/man1/forkplus.1 \
  ./usr/share/man/man1/forklist.1 ./usr/share/man/man1/forkedit.1; do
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
for program in forkwise forkinfo forkprint forkplus forklist forkedit forkplan; do
  [ -x "$root/bin/$program" ] || fail "$program is not an executable"
  [ "$("$root/bin/$program" --version)" = "$program $version" ] || fail "$program --version"
done
cmp -s "$root/share/forkwise/FORKBASE" "$source_dir/data/FORKBASE" || fail "the shipped FORKBASE differs"
cmp -s "$root/share/forkwise/usda_foods.tsv" "$source_dir/data/usda_foods.tsv" || fail "the USDA foods differ"
echo "PASS: package $(basename "$deb")"

#!/bin/sh
# Rebuilds data/FORKBASE, data/FORKNUTR (its foods' further nutrients) and
# data/usda_foods.tsv (the foods forkplus offers)
# from the USDA food data (SR24) that a package of Debian's archive carries
# as usda_sr24.jar.
#
#   tools/rebuild_forkbase.sh          fetch the package and rebuild
#   tools/rebuild_forkbase.sh JAR      rebuild from a usda_sr24.jar at hand
#
# The package is found by that file's name in the archive's contents
# (apt-file, after apt-file update), only downloaded and unpacked into a
# temporary folder, never installed; nothing of it is run.  apt-get needs
# current package lists (apt-get update) to fetch it.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
chmod 755 "$work"  # apt-get downloads as its own user
trap 'rm -rf "$work"' EXIT INT TERM

if [ $# -ge 1 ]; then
  jar=$1
else
  "$top/scripts/setup_packages.sh" data
  if ! command -v apt-file >/dev/null 2>&1; then
    echo "rebuild_forkbase: give the path of usda_sr24.jar, or install apt-file to find the" >&2
    echo "Debian package that carries it (apt-file update; apt-file search usda_sr24.jar)" >&2
    exit 1
  fi
  package=$(apt-file search -l usda_sr24.jar | head -n 1)
  if [ -z "$package" ]; then
    echo "rebuild_forkbase: no Debian package carries usda_sr24.jar (run apt-file update)" >&2
    exit 1
  fi
  (cd "$work" && apt-get download "$package")
  dpkg-deb -x "$work"/"$package"_*.deb "$work/pkg"
  jar=$(find "$work/pkg" -name usda_sr24.jar | head -n 1)
  if [ -z "$jar" ]; then
    echo "rebuild_forkbase: usda_sr24.jar is not in the package $package" >&2
    exit 1
  fi
fi

python3 "$top/tools/build_forkbase.py" --jar "$jar" \
  --list "$top/data/foods.csv" --out "$top/data/FORKBASE" --nutrients-out "$top/data/FORKNUTR"
python3 "$top/tools/build_usda_foods.py" --jar "$jar" --list "$top/data/foods.csv" \
  --words "$top/tools/search_words.csv" --names "$top/tools/search_names.csv" \
  --out "$top/data/usda_foods.tsv"

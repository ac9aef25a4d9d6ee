#!/usr/bin/env bash
# Makes sure the Debian packages of the named sections of scripts/packages
# are installed: as root it installs the missing ones with apt-get (without
# what they merely recommend); otherwise it prints the line to run and fails.
#
# Usage: scripts/setup_packages.sh SECTION...       e.g. run test
#        scripts/setup_packages.sh --list SECTION... prints the packages
set -euo pipefail
list="$(dirname "$0")/packages"
only_list=false
if [ "${1:-}" = "--list" ]; then
  only_list=true
  shift
fi
[ $# -gt 0 ] || { echo "usage: $0 [--list] SECTION..." >&2; exit 2; }

# The packages of the named sections, each once, in the list's order.
names=$(awk -v wanted=" $* " '
  { sub(/#.*/, ""); gsub(/[ \t]+/, " "); sub(/^ /, ""); sub(/ $/, "") }
  $0 == "" { next }
  /^\[.*\]$/ { section = substr($0, 2, length($0) - 2); known[section] = 1; next }
  index(wanted, " " section " ") && !seen[$0]++ { print }
  END {
    n = split(wanted, names, " ")
    for (i = 1; i <= n; i++) if (!(names[i] in known)) { print "no section [" names[i] "]" > "/dev/stderr"; exit 2 }
  }' "$list")
mapfile -t packages <<<"$names"
[ -n "$names" ] || { echo "$0: no packages in sections: $*" >&2; exit 2; }

if $only_list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "Forkwise needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

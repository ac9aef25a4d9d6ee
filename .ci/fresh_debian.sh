#!/usr/bin/env bash
# The whole of CI on a bare Debian: a minimal bookworm root made with
# debootstrap from the archive this machine's apt is set up with, a clean
# export of the committed tree (HEAD) in it, and there, as root, .ci/run
# (all but this step; it runs the README's test command, the sanitizers, the
# run as nobody, the fuzz targets, the benchmarks' build and the package with
# lintian), which installs what it needs from scripts/packages and nothing
# else. The sections no step of .ci/run needs ([screenshots], [bench],
# [data]) are installed there too, and the screenshots made, so that every
# section of the list is proven. Fails when any of it fails, so a package
# missing from the list cannot pass. Needs root and debootstrap.
#
# Usage: .ci/fresh_debian.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (debootstrap, chroot)" >&2; exit 1; }
suite=bookworm

# The archive of the first deb source for the suite, from the one-line form
# (/etc/apt/sources.list, *.list) or the deb822 form (*.sources).
archive_mirror() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v suite="$suite" '
      { sub(/#.*/, "") }
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        if ($(i + 1) == suite) { print $i; exit }
      }' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # Stanzas are separated by empty lines; a field may go on over lines.
    awk -v suite="$suite" '
      function stanza_end() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && enabled != "no" && uris != "") {
          split(uris, list, " "); print list[1]; found = 1; exit
        }
        types = suites = uris = field = ""; enabled = ""
      }
      /^#/ { next }
      /^[ \t]*$/ { stanza_end(); next }
      /^[ \t]/ { value = $0; sub(/^[ \t]+/, "", value)
                 if (field == "types") types = types " " value
                 else if (field == "suites") suites = suites " " value
                 else if (field == "uris") uris = uris " " value
                 next }
      { field = tolower($0); sub(/:.*/, "", field); value = $0; sub(/^[^:]*:[ \t]*/, "", value)
        if (field == "types") types = value
        else if (field == "suites") suites = value
        else if (field == "uris") uris = value
        else if (field == "enabled") enabled = tolower(value) }
      END { if (!found) stanza_end() }' "$file"
  done
}
mirror=$(archive_mirror | head -1)
[ -n "$mirror" ] || { echo "$0: no deb source for $suite in this machine's apt sources" >&2; exit 1; }

target=$(mktemp -d "${TMPDIR:-/var/tmp}/forkwise-debian.XXXXXX")
# The root of a Debian: every user (nobody, apt's own _apt) must reach its files.
chmod 755 "$target"
mounted=()
# Every way out unmounts what was mounted, innermost first; the root is
# removed only when nothing is mounted in it any more, and never across
# into another file system.
cleanup() {
  local status=$? i process
  # Whatever the tests left running in the root ends first.
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" = "$target" ] && kill -KILL "${process#/proc/}" 2>/dev/null
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  if findmnt -rn -o TARGET | grep -q "^$target/"; then
    echo "$0: $target still has mounts; left in place" >&2
  else
    rm -rf --one-file-system "$target"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mount_in() {  # mount_in POINT MOUNT-ARGUMENTS...
  local point=$target/$1
  shift
  mkdir -p "$point"
  mount "$@" "$point"
  mounted+=("$point")
}

start=$(date +%s)
echo "fresh Debian: debootstrap $suite from $mirror"
debootstrap --variant=minbase "$suite" "$target" "$mirror" >"$target.debootstrap.log" 2>&1 ||
  { tail -30 "$target.debootstrap.log" >&2; rm -f "$target.debootstrap.log"; exit 1; }
rm -f "$target.debootstrap.log"
echo "deb $mirror $suite main" >"$target/etc/apt/sources.list"
cp -L /etc/resolv.conf "$target/etc/resolv.conf"

mount_in proc -t proc proc
mount_in sys -t sysfs sysfs
mount_in dev --bind /dev
mount_in dev/pts --bind /dev/pts
mount_in dev/shm -t tmpfs tmpfs
mkdir -p "$target/root/forkwise"
git archive --format=tar HEAD | tar -xf - -C "$target/root/forkwise"
# The formatting check lists the tracked files: an index of exactly them.
git -C "$target/root/forkwise" init --quiet
git -C "$target/root/forkwise" add --all
echo "fresh Debian: root ready after $(($(date +%s) - start)) s; running .ci/run there"

# A clean environment, as a new user's root shell has it. The whole output
# is kept beside the root; its end is shown when the test command fails.
log=$target.log
status=0
chroot "$target" /usr/bin/env -i HOME=/root TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /root/forkwise && .ci/run --no-fresh-debian &&
    scripts/setup_packages.sh screenshots bench data && scripts/screenshots.sh' >"$log" 2>&1 || status=$?
seconds=$(($(date +%s) - start))
if [ "$status" -ne 0 ]; then
  tail -60 "$log" >&2
  echo "fresh Debian: .ci/run failed (exit $status) after $seconds s; all of its output: $log" >&2
  exit 1
fi
grep -E "^(Fetched|Need to get|[0-9]+ upgraded)|tests passed|^Done [0-9]+ runs" "$log" || true
rm -f "$log"
echo "fresh Debian: .ci/run and every section of scripts/packages passed, $seconds s from the start of debootstrap"

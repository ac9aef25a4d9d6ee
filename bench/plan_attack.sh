#!/usr/bin/env bash
# FORKDIARY under attack, as FORKBASE was: two copies appending at once and
# both killed (SIGKILL) again and again, a full disk, a folder that cannot be
# written, and a link to nowhere, a folder or a FIFO in its place. Each ends
# in a plain message and the diary as it was; the kills leave no torn line
# and lose or double no food or glucose reading that was said to be written.
#
# Usage: bench/plan_attack.sh [BUILD_FOLDER]   (default: build-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
if [ ! -x "$build/bench/diary_writer" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORKWISE_BENCH=ON -DFORKWISE_TESTS=OFF >/dev/null
  cmake --build "$build" --target diary_writer >/dev/null
fi
writer=$build/bench/diary_writer
work=$(mktemp -d "${TMPDIR:-/tmp}/forkplan-attack.XXXXXX")
trap 'umount "$work/small" 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
say() { printf '%-52s %s\n' "$1" "$2"; }
fail() { say "$1" "FAIL: $2"; failures=$((failures + 1)); }

# Two writers, both killed at a random moment, twenty times over.
folder=$work/kill
mkdir -p "$folder"
for round in $(seq 1 20); do
  "$writer" "$folder" "a$round" 100000 >"$work/a.out" 2>/dev/null &
  a=$!
  "$writer" "$folder" "b$round" 100000 >"$work/b.out" 2>/dev/null &
  b=$!
  sleep "0.0$((RANDOM % 9 + 1))"
  kill -KILL "$a" "$b" 2>/dev/null || true
  wait "$a" "$b" 2>/dev/null || true
  # Every food a writer said was written must be there.
  for name in a b; do
    last=$(grep -c '^ok ' "$work/$name.out" || true)
    [ "$last" = 0 ] || seq 1 "$last" | sed "s/^/$name$round-/; p; s/^/glucose at /" >>"$work/acknowledged"
  done
done
lines=$(grep -vc '^#' "$folder/FORKDIARY" || true)
torn=$(awk -F'\t' '!/^#/ && NF != 10 && !(NF == 7 && $3 == "glucose")' "$folder/FORKDIARY" | wc -l)
[ -z "$(tail -c 1 "$folder/FORKDIARY")" ] || torn=$((torn + 1))
# A food by its name, a reading by its meal.
awk -F'\t' '!/^#/ { print (NF == 7 ? "glucose at " $2 : $3) }' "$folder/FORKDIARY" | sort >"$work/written"
lost=$(sort "$work/acknowledged" | comm -23 - "$work/written" | wc -l)
twice=$(uniq -d "$work/written" | wc -l)
if [ "$torn" = 0 ] && [ "$lost" = 0 ] && [ "$twice" = 0 ]; then
  say "SIGKILL of two writers, 20 rounds" "ok: $lines lines, 0 torn, 0 lost"
else
  fail "SIGKILL of two writers, 20 rounds" "$torn torn, $lost lost, $twice twice of $(wc -l <"$work/acknowledged")"
fi

# check NAME FOLDER: one append refused with a message, the folder as it was.
# state FOLDER: its names and the diary's bytes, where the diary is a file.
state() { (cd "$1" && ls -la --time-style=+ . && if [ -f FORKDIARY ]; then md5sum FORKDIARY; fi) 2>/dev/null || true; }

check() {
  local name=$1 folder=$2 before after message
  before=$(state "$folder")
  set +e
  message=$("$writer" "$folder" x 1)
  local status=$?
  set -e
  after=$(state "$folder")
  if [ "$status" = 1 ] && [[ "$message" == "fail FORKDIARY was not written: "* ]] && [ "$before" = "$after" ]; then
    say "$name" "ok: ${message#fail }"
  else
    fail "$name" "exit $status, '$message', folder changed: $([ "$before" = "$after" ] && echo no || echo yes)"
  fi
}

mkdir -p "$work/link" && ln -s "$work/link/nowhere" "$work/link/FORKDIARY"
check "a link to a file that is not there" "$work/link"
mkdir -p "$work/folder/FORKDIARY"
check "a folder in its place" "$work/folder"
mkdir -p "$work/fifo" && mkfifo "$work/fifo/FORKDIARY"
check "a FIFO in its place" "$work/fifo"

# A folder that cannot be written: as another user where this one is root.
mkdir -p "$work/readonly" && chmod 555 "$work/readonly"
if [ "$(id -u)" = 0 ]; then
  if command -v setpriv >/dev/null && chmod 755 "$work" "$(dirname "$writer")" 2>/dev/null; then
    before=$(ls -A "$work/readonly")
    message=$(setpriv --reuid=nobody --regid=nogroup --clear-groups "$writer" "$work/readonly" x 1 || true)
    if [[ "$message" == "fail FORKDIARY was not written: Permission denied." ]] && [ "$(ls -A "$work/readonly")" = "$before" ]; then
      say "a folder that cannot be written" "ok: ${message#fail }"
    else
      fail "a folder that cannot be written" "'$message'"
    fi
  else
    say "a folder that cannot be written" "skipped (root, no setpriv)"
  fi
else
  check "a folder that cannot be written" "$work/readonly"
fi

# A full disk: a small file system filled up, where one can be mounted.
mkdir -p "$work/small"
if mount -t tmpfs -o size=64k tmpfs "$work/small" 2>/dev/null; then
  "$writer" "$work/small" first 1 >/dev/null
  # The diary fills its last block, so the next line needs a new one.
  size=$(stat -c %s "$work/small/FORKDIARY")
  { printf '#'; head -c $((4096 - size - 2)) /dev/zero | tr '\0' '#'; printf '\n'; } >>"$work/small/FORKDIARY"
  head -c 100000 /dev/zero >"$work/small/filler" 2>/dev/null || true
  check "a full disk" "$work/small"
else
  say "a full disk" "skipped (no tmpfs can be mounted here)"
fi

[ "$failures" = 0 ] && echo "every attack ended in a plain message and the diary as it was"
exit "$failures"

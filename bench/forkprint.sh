#!/usr/bin/env bash
# forkprint against the floor of each of its jobs, at 10, 100 and 1,000 pages
# of reports (a page of a meal's and a recipe's reports after another):
#
#   text   forkprint --text FILE > OUT    against  cat FILE > OUT
#   PDF    forkprint -o OUT.pdf FILE       against  enscript -B -p - FILE | ps2pdf - OUT.pdf
#
# and one line of x struck over by backspaces 12 million times (24 MB), as
# text and as a PDF. The first row is the shell and GNU time around an empty
# command, which every other figure carries too. Each figure is the median
# of RUNS runs; the runs of a pair are made back to back, the pairs one
# after another, so that the ratio of a pair is taken under the same load. Peak memory is the largest
# resident size (GNU time's %M) of the run, for a pipe the larger side's.
# With each pair the empty command is run too, and "net" is the ratio of
# the two medians with its median taken off both: the jobs without the harness.
#
# Needs, besides forkprint: GNU time (/usr/bin/time), and for the PDF's
# floor enscript and ghostscript (ps2pdf); the Debian packages time,
# enscript and ghostscript of the [bench] section of scripts/packages.
#
# Usage: bench/forkprint.sh FORKPRINT [RUNS [OVERSTRIKES]]
#   RUNS defaults to 5, OVERSTRIKES to 12000000 (0 leaves those rows out).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
forkprint=$1
runs=${2:-5}
overstrikes=${3:-12000000}

for tool in /usr/bin/time enscript ps2pdf; do
  command -v "$tool" >/dev/null || { echo "forkprint.sh: $tool is missing (scripts/packages, [bench])" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/forkprint-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One page: each report of a meal and a recipe once, then a form feed.
for report in food_list not_found recipe_card recipe_full screen_meal screen_recipe summary_meal summary_recipe; do
  cat "$root/tests/golden/reports_$report.prn"
done > "$work/page"
printf '\f' >> "$work/page"
for pages in 10 100 1000; do
  for ((i = 0; i < pages; i++)); do cat "$work/page"; done > "$work/p$pages"
  printed=$(( $("$forkprint" --text "$work/p$pages" | grep -c $'^\f$') + 1 ))
  [ "$printed" = "$pages" ] || { echo "forkprint.sh: $pages pages came out as $printed" >&2; exit 1; }
done
{ printf 'x'; head -c "$overstrikes" /dev/zero | tr '\0' '\b' | sed 's/\x08/\x08x/g'; } > "$work/overstrikes"

# timed COMMAND: runs it under GNU time; sets `ms` (wall time) and `kb`
# (peak memory of the largest process).
timed() {
  local start end
  start=$EPOCHREALTIME
  /usr/bin/time -f %M -o "$work/memory" sh -c "$1" >/dev/null
  end=$EPOCHREALTIME
  ms=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", (b - a) * 1000 }')
  kb=$(sort -n "$work/memory" | tail -1)
}

# median FILE: the middle value of the numbers in the file, one a line.
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# pair NAME OURS FLOOR: RUNS runs of each, back to back.
pair() {
  local name=$1 i
  : >"$work/a.ms"; : >"$work/a.kb"; : >"$work/b.ms"; : >"$work/b.kb"; : >"$work/t.ms"
  for ((i = 0; i < runs; i++)); do
    timed "$2"; echo "$ms" >>"$work/a.ms"; echo "$kb" >>"$work/a.kb"
    if [ -n "$3" ]; then
      timed "$3"; echo "$ms" >>"$work/b.ms"; echo "$kb" >>"$work/b.kb"
      timed true; echo "$ms" >>"$work/t.ms"
    fi
  done
  local a_ms a_kb b_ms=- b_kb=- ratio=- net=-
  a_ms=$(median "$work/a.ms"); a_kb=$(median "$work/a.kb")
  if [ -n "$3" ]; then
    b_ms=$(median "$work/b.ms"); b_kb=$(median "$work/b.kb")
    ratio=$(awk -v a="$a_ms" -v b="$b_ms" 'BEGIN { printf "%.2fx", a / b }')
    net=$(awk -v a="$a_ms" -v b="$b_ms" -v t="$(median "$work/t.ms")" \
      'BEGIN { if (b > t) printf "%.2fx", (a - t) / (b - t); else print "-" }')
  fi
  printf '%-34s %10s %9s %10s %9s %8s %8s\n' "$name" "$a_ms" "$((a_kb / 1024))" "$b_ms" \
    "$([ "$b_kb" = - ] && echo - || echo $((b_kb / 1024)))" "$ratio" "$net"
}

model=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo "forkprint on ${model:-an unknown CPU}, $(nproc) cores, Linux $(uname -r), load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %10s %9s %10s %9s %8s %8s\n' "job" "ms" "MB" "floor ms" "floor MB" "ratio" "net"
# What every row carries: the shell and GNU time around the command.
pair "the harness alone (true)" "true" ""
for pages in 10 100 1000; do
  in=$work/p$pages
  pair "text, $pages pages (floor: cat)" "'$forkprint' --text '$in' > '$work/out.txt'" "cat '$in' > '$work/cat.txt'"
done
for pages in 10 100 1000; do
  in=$work/p$pages
  pair "PDF, $pages pages (floor: enscript)" "'$forkprint' -o '$work/out.pdf' '$in'" \
    "enscript -q -B -p - '$in' | ps2pdf - '$work/floor.pdf'"
  echo "  PDF bytes a page: forkprint $(( $(stat -c %s "$work/out.pdf") / pages )), enscript route $(( $(stat -c %s "$work/floor.pdf") / pages ))"
done
if [ "$overstrikes" -gt 0 ]; then
  pair "text, $overstrikes overstrikes" "'$forkprint' --text '$work/overstrikes' > '$work/out.txt'" ""
  pair "PDF, $overstrikes overstrikes" "'$forkprint' -o '$work/out.pdf' '$work/overstrikes'" ""
fi

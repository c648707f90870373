#!/usr/bin/env bash
# make bench: read + compare + fill on generated page pairs of growing size, then the
# workbook writer beside its peers.
set -euo pipefail
build=${1:-build}
bin="$build/bin"
work="$build/bench"
mkdir -p "$work"

# The best wall-clock time of $1 runs of a command, in seconds (the machine is shared:
# the best run is the one least disturbed).
best_of() {
  local runs=$1 best="" start end elapsed
  shift
  for ((run = 0; run < runs; ++run)); do
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    elapsed=$((end - start))
    if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}
# "T s = R × cat": a figure beside reading the same files with cat.
beside_cat() {
  awk -v t="$1" -v c="$2" 'BEGIN { printf "%.3f s = %.1f \xc3\x97 cat (cat %.3f s)", t, (c > 0 ? t / c : 0), c }'
}

echo "== read + compare + fill (two pages of N holders each) =="
for n in 1000 10000 100000 1000000; do
  old="$work/pages-$n-old.htm"
  new="$work/pages-$n-new.htm"
  if [ ! -f "$old" ] || [ ! -f "$new" ]; then
    "$bin/generate_pages" "$n" 2026 "$old" "$new" > /dev/null
  fi
  best=""
  for _ in 1 2 3; do
    line=$("$bin/bench_compare" "$old" "$new")
    t=$(sed -E 's/.*time ([0-9.]+) s.*/\1/' <<< "$line")
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best_t)}"; then best="$line"; best_t=$t; fi
    [ "$n" -ge 1000000 ] && break
  done
  printf 'N=%-8s %s\n' "$n" "$best"
  if [ "$n" -ge 100000 ]; then
    runs=$([ "$n" -ge 1000000 ] && echo 2 || echo 5)
    cat_t=$(best_of 5 cat "$old" "$new")
    cli_t=$(best_of "$runs" "$bin/stanjomer-cli" --page ranking "$old" "$new")
    printf '           read+compare+fill %s\n' "$(beside_cat "$best_t" "$cat_t")"
    printf '           stanjomer-cli --page ranking, end to end %s\n' "$(beside_cat "$cli_t" "$cat_t")"
  fi
done
rm -f "$work"/pages-1000000-*.htm  # 400 MB; made again on the next run

echo
echo "== saving the ranking grid of 65,535 records (\"Excel\", all rows) =="
old="$work/pages-65535-old.htm"
new="$work/pages-65535-new.htm"
if [ ! -f "$old" ] || [ ! -f "$new" ]; then
  "$bin/generate_pages" 65535 2026 "$new" "$old" > /dev/null
fi
# Ranking rows are the new page's holders plus those who left: take the new page as both
# states so that there are exactly 65,535 records.
"$bin/bench_export" "$new" "$new" "$work/ranking-65535.xls"
timed() {
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null 2>&1
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}
printf 'stanjomer-cli --page ranking --xls, two pages of 65,535 holders (no one left): %s s\n' \
  "$(timed "$bin/stanjomer-cli" --page ranking --xls "$work/cli-ranking.xls" "$new" "$new")"
printf 'stanjomer-cli --page changes --xls, two pages of 65,535 holders:              %s s\n' \
  "$(timed "$bin/stanjomer-cli" --page changes --xls "$work/cli-changes.xls" "$old" "$new")"

echo
echo "== history: 52 weekly pages (read, tracks and events, grid tables, structure) =="
for n in 10000 100000; do
  pages="$work/history-$n"
  [ "$(find "$pages" -maxdepth 1 -name '*.htm' 2> /dev/null | wc -l)" -eq 52 ] ||
    "$bin/generate_history_pages" "$n" 52 "$pages" > /dev/null
  printf 'N=%s: ' "$n"
  "$bin/bench_history" "$pages"/*.htm
done
rm -rf "$work/history-100000"  # 1.1 GB; made again on the next run

if [ -f bench/writer/run.sh ]; then
  bash bench/writer/run.sh "$build"
fi

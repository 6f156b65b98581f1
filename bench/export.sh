#!/usr/bin/env bash
# exportar_excel2 of 100,000 and 1,000,000 rows x 10 columns, against Python's xlsxwriter writing the
# same rows in constant-memory mode, and against the floor of the job: zlib deflating the sheet's XML
# alone. Each run is a process of its own, so each peak memory is that run's.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for rows in 100000 1000000; do
  echo "== spreadsheet export, $rows rows x 10 columns"
  rm -rf "$dir/db" "$dir"/*.xlsx "$dir"/sheet1.xml
  "$bin/bench/bench_export" create "$dir/db" "$rows" 2>/dev/null
  "$bin/bench/bench_export" export "$dir/db" "$dir/cpp.xlsx" 2>/dev/null
  /usr/bin/python3 "$here/export_peer.py" "$dir/db" "$dir/py.xlsx"
  unzip -p "$dir/cpp.xlsx" xl/worksheets/sheet1.xml > "$dir/sheet1.xml"
  "$bin/bench/bench_export" floor "$dir/sheet1.xml" 2>/dev/null
  ls -l "$dir"/*.xlsx | awk '{print "  " $5 " bytes  " $NF}'
done

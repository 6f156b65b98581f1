#!/usr/bin/env bash
# exportar_excel2 of 100,000 rows x 10 columns against Python's xlsxwriter writing the same rows.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo "== spreadsheet export, 100,000 rows"
"$bin/bench/bench_export" "$dir/db" 100000 "$dir/cpp.xlsx" 2>/dev/null
/usr/bin/python3 "$here/export_peer.py" "$dir/db" "$dir/py.xlsx"
ls -l "$dir"/*.xlsx | awk '{print "  " $5 " bytes  " $NF}'

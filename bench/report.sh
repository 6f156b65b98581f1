#!/usr/bin/env bash
# The 1,000-page bar-code sheet to PDF through the report engine and, in the same run, through
# ReportLab's Standard39; then page 1 of the sheet on screen for a small and a large page count.
set -euo pipefail
build=${1:?usage: report.sh RELEASE_BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
pages=1000

echo "== report engine vs ReportLab: $pages pages of 30 Code 39 codes"
"$build/bench/report_bench" pdf "$out/engine.pdf" $pages
/usr/bin/python3 "$here/report_peer.py" "$out/peer.pdf" $pages
echo "sizes: engine $(du -k "$out/engine.pdf" | cut -f1) KB, peer $(du -k "$out/peer.pdf" | cut -f1) KB"
for n in 10 $pages; do
  "$build/bench/report_bench" screen $n
done

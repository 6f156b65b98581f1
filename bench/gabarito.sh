#!/usr/bin/env bash
# The final classification template through the gabarito program to PDF, side by side with ReportLab
# drawing the same rows, for the demo sheet and a 1,000-page sheet: the two programs alternate, three
# timed runs each after a warm-up (farm-bench --vs), medians quoted; file sizes, peak memory, the
# fonts of the file and zbar reading sampled pages back; then page 1 of the preview on screen.
set -euo pipefail
build=${1:?usage: gabarito.sh RELEASE_BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

# wall time and peak memory of one program run
timed() {
  /usr/bin/python3 - "$@" <<'PY'
import resource, subprocess, sys, time
start = time.perf_counter()
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
print("%.2f s, peak memory %.1f MB" % (time.perf_counter() - start, peak))
PY
}

"$build/talma-host" --create-demo "$out/demo" >/dev/null
"$build/talma-host" --create-demo "$out/big" >/dev/null
# 29,785 more addresses: 29,820 in all, 994 pages, with the six pages of the other groups 1,000
"$build/bench/gabarito_bench" grow "$out/big" 29785

for sheet in demo big; do
  "$build/bench/gabarito_bench" rows "$out/$sheet" "$out/$sheet.tsv" "$out/$sheet-logo.png"
  "$build/gabarito" --db "$out/$sheet" --pdf "$out/$sheet.pdf" >/dev/null
  /usr/bin/python3 "$here/gabarito_peer.py" "$out/$sheet.tsv" "$out/$sheet-logo.png" "$out/$sheet-peer.pdf" >/dev/null
  pages=$(pdfinfo "$out/$sheet.pdf" | awk '/^Pages:/ {print $2}')
  echo "== template, $sheet sheet: $pages pages, $(( $(wc -l < "$out/$sheet.tsv") - 1 )) codes"
  echo "PDF size: gabarito $(du -k "$out/$sheet.pdf" | cut -f1) KB, ReportLab $(du -k "$out/$sheet-peer.pdf" | cut -f1) KB"
  if command -v farm-bench >/dev/null; then
    echo "A: gabarito to PDF, B: ReportLab to PDF (wall and cpu seconds, peak memory; median of 3 alternating runs)"
    farm-bench -n 3 --warmup 1 --timeout 900 \
      --vs "/usr/bin/python3 $here/gabarito_peer.py $out/$sheet.tsv $out/$sheet-logo.png $out/$sheet-peer.pdf" \
      -- "$build/gabarito" --db "$out/$sheet" --pdf "$out/$sheet.pdf"
  else
    for round in 1 2 3; do
      echo "gabarito  to PDF: $(timed "$build/gabarito" --db "$out/$sheet" --pdf "$out/$sheet.pdf")"
      echo "ReportLab to PDF: $(timed /usr/bin/python3 "$here/gabarito_peer.py" "$out/$sheet.tsv" "$out/$sheet-logo.png" "$out/$sheet-peer.pdf")"
    done
  fi
  echo "fonts of the gabarito file:"
  pdffonts "$out/$sheet.pdf"
  # the first pages (a group each), then pages spread over the rest
  /usr/bin/python3 "$here/gabarito_check.py" "$out/$sheet.pdf" "$out/$sheet.tsv" $(seq 1 $(( pages < 8 ? pages : 8 ))) \
    $( [ "$pages" -gt 8 ] && echo $(( pages / 4 )) $(( pages / 2 )) $(( 3 * pages / 4 )) "$pages")
  echo "preview on screen ($sheet sheet):"
  "$build/bench/gabarito_bench" screen "$out/$sheet"
done

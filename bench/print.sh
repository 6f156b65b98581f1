#!/usr/bin/env bash
# The 1,000-page template sheet printed to a CUPS queue as "&Imprime" sends it once the print dialog
# has chosen the printer, against gabarito writing the same sheet to a PDF file, alternating (farm-bench
# --vs, medians of three): the print's wall time ends when the server has accepted the job. The queue
# is a private cupsd's (tests/support/print-server.sh) whose device keeps what the server received:
# its size is the bytes spooled. Peak memory is the printing program's.
set -euo pipefail
build=${1:?usage: print.sh RELEASE_BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
server=
stop() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$out"
}
trap stop EXIT
export QT_QPA_PLATFORM=offscreen

mkdir "$out/cups"
bash "$here/../tests/support/print-server.sh" "$out/cups" >"$out/cups.log" 2>&1 &
server=$!
export CUPS_SERVER=$out/cups/cups.sock
for _ in $(seq 200); do
  [ -S "$CUPS_SERVER" ] && break
  sleep 0.1
done

"$build/talma-host" --create-demo "$out/big" >/dev/null
# 29,785 more addresses: with the other groups, 1,000 pages (as bench/gabarito.sh)
"$build/bench/gabarito_bench" grow "$out/big" 29785
print=("$build/bench/gabarito_bench" print "$out/big" Etiquetas)
file=("$build/gabarito" --db "$out/big" --pdf "$out/big.pdf")

# the job the last print sent, as the queue's device received it
received() {
  local job
  for _ in $(seq 600); do
    job=$(ls "$out/cups/jobs" | grep -E '^[0-9]+$' | sort -n | tail -1 || true)
    [ -n "$job" ] && [ "$job" -ge "$1" ] && { echo "$out/cups/jobs/$job/document"; return; }
    sleep 0.1
  done
  echo "no job reached the queue's device" >&2
  return 1
}

"${print[@]}"
"${file[@]}" >/dev/null
spooled=$(received 1)
echo "== template, 1,000-page sheet: printed to a CUPS queue vs written to a PDF file"
echo "pages: spooled $(pdfinfo "$spooled" | awk '/^Pages:/ {print $2}'), file $(pdfinfo "$out/big.pdf" | awk '/^Pages:/ {print $2}')"
echo "bytes: spooled $(stat -c %s "$spooled"), file $(stat -c %s "$out/big.pdf")"
if command -v farm-bench >/dev/null; then
  echo "A: printed to the queue until the job is accepted, B: gabarito to a PDF file (median of 3 alternating runs)"
  farm-bench -n 3 --warmup 1 --timeout 1200 --vs "${file[*]}" -- "${print[@]}"
else
  for round in 1 2 3; do
    echo "printed to the queue: $(/usr/bin/python3 "$here/timed.py" "${print[@]}")"
    echo "gabarito to PDF file: $(/usr/bin/python3 "$here/timed.py" "${file[@]}")"
  done
fi

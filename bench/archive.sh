#!/usr/bin/env bash
# Report archives through gabarito: the demo sheet and a 1,000-page sheet written to an archive and
# reprinted from it to PDF, beside the same sheet written to PDF straight from the database.
set -euo pipefail
build=${1:?usage: archive.sh RELEASE_BUILD_DIR}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

timed() { /usr/bin/python3 "$(dirname "$0")/timed.py" "$@"; }

"$build/talma-host" --create-demo "$out/demo" >/dev/null
"$build/talma-host" --create-demo "$out/big" >/dev/null
"$build/bench/gabarito_bench" grow "$out/big" 29785 # 1,000 pages

for sheet in demo big; do
  echo "== archive, $sheet sheet"
  echo "database to PDF:     $(timed "$build/gabarito" --db "$out/$sheet" --pdf "$out/$sheet.pdf"), $(du -k "$out/$sheet.pdf" | cut -f1) KB"
  echo "database to archive: $(timed "$build/gabarito" --db "$out/$sheet" --archive "$out/$sheet.raf"), $(du -k "$out/$sheet.raf" | cut -f1) KB"
  echo "archive to PDF:      $(timed "$build/gabarito" --from-archive "$out/$sheet.raf" --pdf "$out/$sheet-again.pdf"), $(du -k "$out/$sheet-again.pdf" | cut -f1) KB"
done

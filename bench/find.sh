#!/usr/bin/env bash
# The preview's find on the 1,000-page sheet: from Enter to the first match on page 1 and on page 900
# and to the final count, beside the time of laying out the whole sheet, with the longest time the
# window waits for a turn of its event loop and the resident memory before and after.
set -euo pipefail
build=${1:?usage: find.sh RELEASE_BUILD_DIR}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

"$build/talma-host" --create-demo "$out/big" >/dev/null
# as bench/gabarito.sh: 29,820 addresses, 994 pages, with the six pages of the other groups 1,000
"$build/bench/gabarito_bench" grow "$out/big" 29785
echo "== find in the preview, 1,000-page sheet"
"$build/bench/gabarito_bench" find "$out/big"

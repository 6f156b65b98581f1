#!/usr/bin/env bash
# Load -> DBSync -> LibExit -> unload of the real plug-in through the demo host, repeated.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin/talma-host" --create-demo "$dir/db" >/dev/null
echo "== plug-in lifecycle (talma-host, 20 cycles)"
QT_QPA_PLATFORM=offscreen "$bin/talma-host" --db "$dir/db" --no-template --cycles 20 2>/dev/null

#!/usr/bin/env bash
# The second lookup dialog opening over the demo's 3,000 suppliers and over 1,000,000, a "Contendo"
# search over them that matches and one that does not (time until the first rows are on screen), and
# Ctrl+End (time until the last row is current and on screen).
set -euo pipefail
build=${1:?usage: pesquisa.sh RELEASE_BUILD_DIR}
export QT_QPA_PLATFORM=offscreen
echo "== lookup dialog (F_PesquisaGlobal2)"
for n in 3000 1000000; do
  "$build/bench/bench_pesquisa" $n
done

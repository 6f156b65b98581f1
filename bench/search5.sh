#!/usr/bin/env bash
# The multi-select report search over 100,000 rows: select-all, invert and reading the result.
# $1: the Release build folder.
set -euo pipefail
QT_QPA_PLATFORM=offscreen "$1/bench/search5_bench" 100000

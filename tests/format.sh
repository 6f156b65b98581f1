#!/bin/sh
# Every C++ file of the project in the layout of .clang-format: fails naming the first lines that
# differ (`clang-format -i FILE` gives a file its layout).
set -e
cd "$(dirname "$0")/.."
find platform standin library forms errors reports search services json demo tests bench include \
  \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror

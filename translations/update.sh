#!/bin/sh
# Refreshes the catalogue from the sources: lupdate reads every tr(), QCoreApplication::translate and
# QT_TRANSLATE_NOOP of the library and the programs, adds the texts it finds new to the three .ts
# files (unfinished, to be translated) and drops those the code no longer has.
#   translations/update.sh                      # LUPDATE=path/to/lupdate when not /usr/lib/qt6/bin's
# Given a folder (and more source files), it updates the copies of the three files in that folder
# instead, from the sources and those files, and keeps the texts the code no longer has, marked
# vanished: test_languages checks such copies, never these files.
set -e
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
sources=$(mktemp)
trap 'rm -f "$sources"' EXIT
find platform standin library forms errors reports search services json demo \( -name '*.cpp' -o -name '*.h' \) |
  sort >"$sources"
if [ $# -eq 0 ]; then
  out=translations
  keep=-no-obsolete
else
  out=$1
  keep=
  shift
  for extra in "$@"; do echo "$extra" >>"$sources"; done
fi
"$LUPDATE" -silent -locations none -I . $keep @"$sources" -ts "$out"/classificacao_pt_BR.ts "$out"/classificacao_es.ts \
  "$out"/classificacao_en.ts

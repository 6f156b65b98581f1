#!/usr/bin/env bash
# The installed package as a host's engineer and a plant's administrator meet it. The build is
# installed into a staging prefix outside the build folder; a small host (host/) is built out of the
# tree against it, once with find_package(Classificacao 1 CONFIG) and once with pkg-config, and both
# run against the installed plug-in on a demo database that the installed talma-host creates. The
# installed programs answer --version, use the prefix's plug-in and data and never the build
# folder's, and still work once the prefix is moved.
# Usage: check.sh BUILD_DIR LIBDIR VERSION SANITIZE(ON|OFF)
set -euo pipefail
build=$1 libdir=$2 version=$3 sanitize=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failed=0
fail() { echo "FAIL: $*"; failed=1; }
# run WHAT COMMAND...: runs a command, its output in $work/out and $work/err; a failure is reported
run() {
  local what=$1
  shift
  local status=0
  "$@" >"$work/out" 2>"$work/err" || status=$?
  if [ $status -ne 0 ]; then
    fail "$what: $* exited with status $status"
    cat "$work/out" "$work/err"
  fi
  return $status
}
# A sanitized build's plug-in loads only into a sanitized host. Its leak checker is off there: cairo,
# which the plug-in brings into the host, goes when the host unloads the plug-in, and the caches it
# keeps for the process's life then look leaked from an unknown module (test_hosts checks the
# plug-in's own leaks from a host that keeps cairo loaded).
flags=()
[ "$sanitize" = ON ] && flags=(-fsanitize=address,undefined)
host_asan="${ASAN_OPTIONS:-}:detect_leaks=0"

echo "== install into $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
plugin=$prefix/$libdir/libclassificacao.so.1
for file in bin/talma-host bin/gabarito bin/talma-demo include/classificacao.h "$libdir/libclassificacao.so.1" \
  "$libdir/cmake/Classificacao/ClassificacaoConfig.cmake" "$libdir/pkgconfig/classificacao.pc" \
  share/classificacao/sql/01_talma.sql; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
# hosts load the plug-in by its SONAME's file; the development link is not installed
[ ! -e "$prefix/$libdir/libclassificacao.so" ] || fail "libclassificacao.so installed"
soname=$(LC_ALL=C readelf -d "$plugin" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
[ "$soname" = libclassificacao.so.1 ] || fail "SONAME is '$soname'"
[ -f "$prefix/$libdir/libclassificacao.so.$version" ] || fail "no libclassificacao.so.$version"

echo "== the installed programs"
for program in talma-host gabarito talma-demo; do
  run "$program --version" "$prefix/bin/$program" --version &&
    { grep -qx "$program $version" "$work/out" || fail "$program --version printed: $(cat "$work/out")"; }
done
run "create the demo" "$prefix/bin/talma-host" --create-demo "$work/db"
run "bind and release" "$prefix/bin/talma-host" --db "$work/db" --no-template
run "the sheet" "$prefix/bin/gabarito" --db "$work/db" --pdf "$work/gabarito.pdf" &&
  { pdftotext "$work/gabarito.pdf" - | grep -q "Gabarito Classificação Final" || fail "the sheet lacks its title"; }
run "the gallery's list" "$prefix/bin/talma-demo" --list

echo "== a host built with find_package"
export CMAKE_PREFIX_PATH=$prefix
if run "configure" cmake -S "$here/host" -B "$work/cmake-host" -G Ninja -DCMAKE_CXX_FLAGS="${flags[*]:-}" &&
  run "build" cmake --build "$work/cmake-host" &&
  run "run" env ASAN_OPTIONS="$host_asan" "$work/cmake-host/host" "$work/db"; then
  grep -qxF "$plugin bound and released" "$work/out" || fail "the CMake host loaded: $(cat "$work/out")"
fi

echo "== a host built with pkg-config"
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
[ "$(pkg-config --modversion classificacao)" = "$version" ] || fail "pkg-config version $(pkg-config --modversion classificacao)"
[ "$(pkg-config --variable=plugin classificacao)" = "$plugin" ] || fail "pkg-config plugin $(pkg-config --variable=plugin classificacao)"
# shellcheck disable=SC2046 # pkg-config's flags are words
if run "build" c++ -std=c++20 -fPIC "${flags[@]}" -o "$work/pc-host" "$here/host/main.cpp" \
  -DCLASSIFICACAO_PLUGIN="\"$(pkg-config --variable=plugin classificacao)\"" \
  $(pkg-config --cflags --libs classificacao) &&
  run "run" env ASAN_OPTIONS="$host_asan" "$work/pc-host" "$work/db"; then
  grep -qxF "$plugin bound and released" "$work/out" || fail "the pkg-config host loaded: $(cat "$work/out")"
fi

echo "== the prefix's files, never the build folder's"
mv "$plugin" "$work/plugin"
if "$prefix/bin/talma-host" --db "$work/db" --no-template >/dev/null 2>"$work/err"; then
  fail "talma-host ran without the installed plug-in"
elif ! grep -qF "$plugin" "$work/err"; then
  fail "talma-host without its plug-in said: $(cat "$work/err")"
fi
mv "$work/plugin" "$plugin"
mv "$prefix/share/classificacao/sql" "$work/sql"
if "$prefix/bin/talma-host" --create-demo "$work/db2" >/dev/null 2>"$work/err"; then
  fail "talma-host created a demo without the installed SQL"
elif ! grep -qF "$prefix/share/classificacao/sql" "$work/err"; then
  fail "talma-host without the SQL said: $(cat "$work/err")"
fi
[ ! -e "$work/db2" ] || fail "a demo folder was left behind"
mv "$work/sql" "$prefix/share/classificacao/sql"
mv "$prefix" "$work/moved"
run "create a demo from a moved prefix" "$work/moved/bin/talma-host" --create-demo "$work/db3"
run "bind and release from a moved prefix" "$work/moved/bin/talma-host" --db "$work/db3" --no-template

[ $failed -eq 0 ] && echo "the installed package works"
exit $failed

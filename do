#!/usr/bin/env bash
# The project's one entry point: ./do run | test | bench | package
# Each command installs the Debian packages it needs when they are missing, builds, then does its job.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc
  libsqlite3-dev zlib1g-dev zbar-tools poppler-utils fonts-liberation fonts-dejavu
  unixodbc-dev libsqliteodbc xauth unzip locales tzdata libcairo2-dev qpdf qt6-translations-l10n ccache git
  clang-format cups-daemon libcups2-dev qt6-l10n-tools)
BENCH_PACKAGES=(python3-reportlab python3-xlsxwriter)
# CPack's Debian generator: dpkg-shlibdeps computes the dependencies, file finds the binaries; lintian checks.
PACKAGE_PACKAGES=(dpkg-dev file lintian)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

build() { # build DIR TYPE SANITIZE STANDIN [TARGET...] (no target: everything)
  local dir=$1 type=$2 san=$3 standin=$4
  local targets=("${@:5}")
  mkdir -p "$dir"
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DTALMA_SANITIZE="$san" -DTALMA_EMBEDDED_STANDIN="$standin" \
    -DCMAKE_INSTALL_PREFIX=/usr -DTALMA_WERROR=ON >/dev/null
  cmake --build "$dir" --parallel "$(nproc)" ${targets[@]:+--target "${targets[@]}"}
}
# The Release build of ./do run, bench and package is a plant's: its plug-in carries no stand-in (the
# programs link their own), laid out for /usr as the Debian package installs it.
PROGRAMS=(classificacao talma-host gabarito talma-demo)
release() { build "$ROOT/build/release" Release OFF OFF "$@"; }

# The plants' machines run on Sao Paulo time with a Brazilian locale: the tests run that way.
ensure_locale() { # ensure_locale pt_BR.UTF-8
  local name=$1
  locale -a 2>/dev/null | grep -qix "${name/UTF-8/utf8}" && return
  as_root sed -i "s/^# *\(${name} UTF-8\)/\1/" /etc/locale.gen
  grep -q "^${name} UTF-8" /etc/locale.gen || echo "${name} UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
}

DEMO_DIR=${TALMA_DEMO_DIR:-$ROOT/build/demo-db}

case "${1:-}" in
  test)
    install_missing "${PACKAGES[@]}"
    # the tests' own hosts hand over stand-in connections to a plug-in that may also open its own
    build "$ROOT/build/test" Debug ON ON
    cd "$ROOT/build/test"
    ensure_locale pt_BR.UTF-8
    export QT_QPA_PLATFORM=offscreen
    TZ=America/Sao_Paulo LANG=pt_BR.UTF-8 LC_ALL= ctest --output-on-failure --timeout 600 -j "$(nproc)" "${@:2}"
    # once more east of UTC, so that a sign error in a date conversion shows
    TZ=Asia/Tokyo LANG=pt_BR.UTF-8 LC_ALL= ctest --output-on-failure --timeout 600 -j "$(nproc)" -R 'test_(json|database|numbers|printform|session)' "${@:2}"
    ;;
  run)
    install_missing "${PACKAGES[@]}"
    # the programs only: the tests are built by ./do test
    release "${PROGRAMS[@]}"
    bin="$ROOT/build/release"
    [ -d "$DEMO_DIR" ] || "$bin/talma-host" --create-demo "$DEMO_DIR"
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
      exec "$bin/talma-host" --db "$DEMO_DIR" "${@:2}"
    elif [ -x "$bin/gabarito" ]; then
      out="$ROOT/build/gabarito.pdf"
      QT_QPA_PLATFORM=offscreen "$bin/gabarito" --db "$DEMO_DIR" --pdf "$out" "${@:2}"
      echo "No display: the classification template was written to $out"
    else
      QT_QPA_PLATFORM=offscreen exec "$bin/talma-host" --db "$DEMO_DIR" "${@:2}"
    fi
    ;;
  bench)
    install_missing "${PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    release
    export QT_QPA_PLATFORM=offscreen
    for b in "$ROOT"/bench/*.sh; do [ -f "$b" ] && bash "$b" "$ROOT/build/release"; done
    ;;
  package)
    install_missing "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    release "${PROGRAMS[@]}"
    rm -f "$ROOT"/build/release/classificacao_*.deb
    (cd "$ROOT/build/release" && cpack -G DEB >/dev/null)
    deb=$(ls "$ROOT"/build/release/classificacao_*.deb)
    # errors fail the package; warnings are shown
    lintian --tag-display-limit 0 "$deb"
    echo "$deb"
    ;;
  *)
    echo "usage: ./do run | test | bench | package" >&2
    exit 2
    ;;
esac

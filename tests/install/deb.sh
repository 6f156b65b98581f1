#!/usr/bin/env bash
# The Debian package on this machine: installed with dpkg -i, its programs run from the installed
# paths against the installed plug-in (which carries no embedded database server), then purged,
# leaving none of its files. It changes the system, so it runs as root, refuses a machine where the
# package is already installed, and waits for other package operations to finish (CI runs it on the
# package that ./do package built).
# Usage: deb.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
name=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
work=$(cd "$(mktemp -d)" && pwd -P)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "installed"; then
  echo "deb.sh: $name is already installed here; remove it first (dpkg --purge $name)" >&2
  exit 1
fi
# dpkg refuses at once while another package operation holds its lock: wait for it (up to 10 minutes)
dpkg_waiting() {
  local i
  for i in $(seq 120); do
    if "$@" >"$work/dpkg" 2>&1; then return 0; fi
    grep -q "lock" "$work/dpkg" || { cat "$work/dpkg"; return 1; }
    sleep 5
  done
  cat "$work/dpkg"
  return 1
}
# What the package holds that is not already on the machine: all of it must be gone after the purge.
mapfile -t paths < <(dpkg-deb -c "$deb" | awk '{print $6}' | sed -e 's|^\./|/|' -e 's|/$||' -e 's| -> .*||' | grep -v '^/\?$')
new=()
for path in "${paths[@]}"; do [ -e "$path" ] || [ -L "$path" ] || new+=("$path"); done

cleanup() {
  if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "installed"; then dpkg_waiting dpkg --purge "$name" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== dpkg -i $(basename "$deb")"
dpkg_waiting dpkg -i "$deb"
plugin=$(dpkg -L "$name" | grep '/libclassificacao\.so\.1$')
for program in talma-host gabarito talma-demo; do
  [ "$(command -v $program)" = "/usr/bin/$program" ] || fail "$program is not /usr/bin/$program"
  [ "$("/usr/bin/$program" --version 2>/dev/null)" = "$program $version" ] || fail "$program --version: $("/usr/bin/$program" --version 2>&1)"
done
# the plant's plug-in: without the embedded server's functions
grep -q "talma.set_nls_parameters" "$plugin" && fail "the installed plug-in carries the embedded server"
export QT_QPA_PLATFORM=offscreen
cd "$work"
/usr/bin/talma-host --create-demo "$work/db" >/dev/null || fail "talma-host --create-demo"
/usr/bin/talma-host --db "$work/db" --no-template >/dev/null || fail "talma-host --no-template with $plugin"
/usr/bin/gabarito --db "$work/db" --pdf "$work/gabarito.pdf" >/dev/null || fail "gabarito --pdf"
pdftotext "$work/gabarito.pdf" - | grep -q "Gabarito Classificação Final" || fail "the sheet lacks its title"
/usr/bin/talma-demo --list | grep -q F_RGabaritoClassificacaoFinal || fail "talma-demo --list"

echo "== dpkg --purge $name"
dpkg_waiting dpkg --purge "$name"
dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "installed" && fail "$name is still installed"
for path in "${new[@]}"; do
  [ -e "$path" ] || [ -L "$path" ] && fail "left behind: $path"
done
[ $failed -eq 0 ] && echo "the package installs, runs and goes cleanly (${#new[@]} paths)"
exit $failed

#!/usr/bin/env bash
# scripts/setup on a machine where nothing is installed, played by stand-ins
# for the package tools: "build" (what scripts/run runs) installs what the
# build and the SQLite import need and neither the server, the browser nor the
# locales of the tests; without an argument it installs those too.
#
#   Setup.sh SETUP_SCRIPT
. "$(dirname "$0")/ScriptTestSupport.sh" setup 2,7 1 "$@"
setup=$1

# No package is installed; apt-get notes what it is asked to install; every
# locale is there, and generating one is noted.
mkdir "$work/bin"
stand_in() { printf '#!/bin/sh\n%s\n' "$2" > "$work/bin/$1"; chmod +x "$work/bin/$1"; }
stand_in dpkg-query 'exit 1'
stand_in apt-get "[ \"\$1\" != install ] || { shift 3; printf '%s\n' \"\$@\" >> '$work/installed'; }"
stand_in sudo 'exec "$@"'
stand_in locale 'printf "%s\n" C en_US.utf8 fr_FR.utf8 ja_JP.utf8'
stand_in locale-gen "echo generated >> '$work/installed'"

# The packages that "setup $@" installs, sorted.
installed() {
  rm -f "$work/installed"
  PATH=$work/bin:$PATH "$setup" "$@" > "$work/out" 2>&1 || fail "setup $*: $(cat "$work/out")"
  sort "$work/installed"
}

build=$(installed build)
everything=$(installed)
for package in cmake libgtest-dev libsqliteodbc sqlite3 libsqlite3-dev unixodbc-dev odbcinst; do
  grep -qx "$package" <<< "$build" || fail "setup build leaves out $package"
done
for package in postgresql odbc-postgresql chromium locales; do
  ! grep -qx "$package" <<< "$build" || fail "setup build installs $package"
  grep -qx "$package" <<< "$everything" || fail "setup leaves out $package"
done
comm -23 <(echo "$build") <(echo "$everything") | grep -q . && fail "setup leaves out a package of setup build"
echo "setup build installs $(wc -l <<< "$build") packages, setup $(wc -l <<< "$everything")"

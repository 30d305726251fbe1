#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as a new user would,
# with no setting that names the build or the source tree: the tree holds the
# product and nothing else, a C client builds with pkg-config alone, the
# installed createdb makes a SQLite database, and the installed quillon and the
# client find the installed message texts with MSGLIBINI unset. Then the
# library's lookup gives way to MSGLIBINI, and DESTDIR moves an install whole.
#
#   InstalledTree.sh CMAKE BUILD_DIR SOURCE_DIR C_COMPILER BINDIR LIBDIR INCLUDEDIR DATADIR
#                    LIBRARY_FILE SONAME LINKER_NAME
set -euo pipefail
[ $# -eq 11 ] || { sed -n '2,10p' "$0" >&2; exit 2; }
cmake=$1 build=$2 source=$3 cc=$4 bindir=$5 libdir=$6 includedir=$7 datadir=$8
library=$9 soname=${10} linkername=${11}

work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
# Runs a step with its output kept aside; shown when the step fails.
quiet() { "$@" >"$work/step.out" 2>&1 || { cat "$work/step.out" >&2; fail "$*"; }; }

unset MSGLIBINI LD_LIBRARY_PATH PKG_CONFIG_PATH ODBCINI
export ZENTROVALOGFILES=$work/logs
mkdir -p "$ZENTROVALOGFILES"

# The installed tree is exactly the product: no test build of the library, no
# stand-in Oracle client, no engine player, nothing else of the build.
listing() { (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort); }
expected_listing() {
  {
    printf '%s\n' "$bindir/quillon" "$includedir/orvane.h" "$libdir/$library" "$libdir/$soname" \
      "$libdir/$linkername" "$libdir/pkgconfig/orvane.pc" "$datadir/MsgFile.ini" "$datadir/msgenu.dat" \
      "$datadir/scripts/createdb"
    (cd "$source/db" && find . -type f | sed "s|^\./|$datadir/db/|")
  } | sort
}

prefix=$work/prefix
quiet "$cmake" --install "$build" --prefix "$prefix"
diff <(expected_listing) <(listing "$prefix") || fail "the installed tree is not the product alone"
readelf -d "$prefix/$libdir/$library" | grep -q "(SONAME).*\[$soname\]" || fail "the library's SONAME is not $soname"
[ "$(readlink "$prefix/$libdir/$linkername")" = "$soname" ] || fail "$linkername does not lead to $soname"
grep -qx "enu = $prefix/$datadir/msgenu.dat" "$prefix/$datadir/MsgFile.ini" ||
  fail "the installed MsgFile.ini does not name the installed message file"

# A C client built with what pkg-config says, and nothing else.
client=$work/client
PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig quiet sh -c \
  "\"$cc\" -std=c11 -Wall -Wextra -Werror \"$source/tests/install/InstalledClient.c\" -o \"$client\" \$(pkg-config --cflags --libs orvane)"

# A database made by the installed script, its data source in a file of our own.
export ODBCINI=$work/odbc.ini
quiet "$prefix/$datadir/scripts/createdb" sqlite plant "$work/plant.db"

# The example plant through the installed tool, run as the README runs it: from
# the top of the source tree (where no MsgFile.ini lies), its log and error
# file sent elsewhere, so that the tree is left as it was.
touch "$work/started"
cd "$source"
login=(/DBTYPE:SQLITE /DSN:plant /USER:planner)
quiet "$prefix/$bindir/quillon" data:examples/plant.txt "${login[@]}" "/LOGDIR:$work" "/ERRDIR:$work"
[ ! -e "$work/plantERR.txt" ] || fail "quillon refused statements of the example plant: $(cat "$work/plantERR.txt")"
[ -e "$work/plantLOG.txt" ] || fail "quillon wrote its log elsewhere"
written=$(find "$source" -maxdepth 1 -type f -newer "$work/started" -print -quit)
[ -z "$written" ] || fail "the import left $written in the source tree"
cd "$work"

# The client reads what quillon imported, and its second item under the same
# code is refused for the code, with the text of the installed message file.
LD_LIBRARY_PATH=$prefix/$libdir quiet "$client" "${login[@]}"
grep -qx 'STEEL-SHEET: Steel sheet, 2 mm' "$work/step.out" || { cat "$work/step.out" >&2; fail "the client did not read the item"; }
grep -qx 'second STEEL-SHEET: ZENT \[100020\] This code is already used by another object of the same type\.' "$work/step.out" ||
  { cat "$work/step.out" >&2; fail "the client's second item was not refused for its code with the installed text"; }

# MSGLIBINI still wins over the installed files.
if MSGLIBINI=$work/none.ini "$prefix/$bindir/quillon" "data:$source/examples/plant.txt" "${login[@]}" \
     "/ERRDIR:$work" "/LOGDIR:$work" >"$work/step.out" 2>&1; then
  fail "quillon ran with MSGLIBINI naming no file"
fi
grep -q "Environment variable for message lib is invalid: $work/none.ini" "$work/step.out" ||
  { cat "$work/step.out" >&2; fail "quillon did not take MSGLIBINI"; }

# DESTDIR: the same tree lands under it, and its files name the prefix alone.
DESTDIR=$work/stage quiet "$cmake" --install "$build" --prefix /opt/orvane
diff <(expected_listing) <(listing "$work/stage/opt/orvane") || fail "DESTDIR did not receive the product"
grep -qx "enu = /opt/orvane/$datadir/msgenu.dat" "$work/stage/opt/orvane/$datadir/MsgFile.ini" ||
  fail "the staged MsgFile.ini does not name the prefix"
grep -qx "prefix=/opt/orvane" "$work/stage/opt/orvane/$libdir/pkgconfig/orvane.pc" ||
  fail "the staged orvane.pc does not name the prefix"
echo "installed, built against and run: $prefix"

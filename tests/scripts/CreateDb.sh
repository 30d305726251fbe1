#!/usr/bin/env bash
# scripts/createdb refuses a database or file that exists, saying which and
# how to replace it, and leaves it as it was (its rows and its data source);
# --replace makes it again from db/.
#
#   CreateDb.sh CREATEDB sqlite        on a SQLite file of its own
#   CreateDb.sh CREATEDB postgresql    on the server of ORVANE_TEST_DSN, with
#                                      its password in PGPASSWORD; exit code 77
#                                      (skipped) when no server is given
. "$(dirname "$0")/ScriptTestSupport.sh" createdb 2,9 2 "$@"
createdb=$1 kind=$2

# Runs createdb with the arguments given; its exit code in $status, its
# standard error in $work/err.
createdb_run() {
  status=0
  "$createdb" "$@" > "$work/out" 2> "$work/err" || status=$?
}

# Per kind: the database made and its client, which runs the SQL on standard
# input there.
case "$kind" in
  sqlite)
    export ODBCINI=$work/odbc.ini
    target=$work/plant.db
    login=(sqlite plant "$target")
    client() { sqlite3 -batch "$target"; }
    what="the SQLite file $target"
    ;;
  postgresql)
    [ -n "${ORVANE_TEST_DSN:-}" ] || { echo "no PostgreSQL server given (ORVANE_TEST_DSN)"; exit 77; }
    # A name of this process's own, on a server that other programs use too.
    target=orvane_createdb_$$
    login=(postgresql "$ORVANE_TEST_DSN" "$target")
    client() { "$createdb" --client postgresql "$ORVANE_TEST_DSN" "$target"; }
    trap 'echo "DROP DATABASE IF EXISTS $target" | "$createdb" --client postgresql "$ORVANE_TEST_DSN" postgres >/dev/null; rm -rf "$work"' EXIT
    what="the PostgreSQL database $target"
    ;;
  *) fail "unknown kind $kind" ;;
esac

createdb_run "${login[@]}"
[ $status -eq 0 ] || fail "a new database: exit code $status: $(cat "$work/err")"
echo "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (987654, 'KEPT');" | client >/dev/null ||
  fail "no row could be added to the new database"
[ ! -f "${ODBCINI:-/nonexistent}" ] || cp "$ODBCINI" "$work/odbc.ini.before"

createdb_run "${login[@]}"
[ $status -eq 1 ] || fail "an existing database: exit code $status, not 1"
grep -qF "createdb: $what" "$work/err" && grep -qF " exists and is left as it is (--replace " "$work/err" ||
  fail "the refusal does not say why: $(cat "$work/err")"
[ "$(echo "SELECT COUNT(*) FROM M_UOMCLASS WHERE Code = 'KEPT';" | client)" = 1 ] ||
  fail "the refused run changed the database"
[ ! -f "$work/odbc.ini.before" ] || cmp -s "$ODBCINI" "$work/odbc.ini.before" || fail "the refused run changed the odbc.ini"

createdb_run --replace "${login[@]}"
[ $status -eq 0 ] || fail "--replace: exit code $status: $(cat "$work/err")"
[ "$(echo "SELECT COUNT(*) FROM M_UOMCLASS WHERE Code = 'KEPT';" | client)" = 0 ] ||
  fail "--replace kept the rows of the database it replaced"
[ "$(echo "SELECT COUNT(*) FROM M_KXVVERSION;" | client)" != 0 ] || fail "--replace did not make the database from db/"
echo "createdb refused $what and replaced it when asked"

#!/usr/bin/env bash
# scripts/test-results on fake build folders: without a folder it reads the
# last run, which is build/testresults when a ctest run left it, else every run
# of the last scripts/test in its order, each named; never a run that the last
# scripts/test did not make. Given a folder, that folder. Exit code 0 whenever
# it printed what it was asked, also when the list is cut short of many results.
#
#   TestResults.sh TEST_RESULTS_SCRIPT
. "$(dirname "$0")/ScriptTestSupport.sh" testresults 2,8 1 "$@"
script=$1

# A suite's results: "suite test seconds" lines on standard input; a skipped
# test and one filtered out are in the file but did not run.
results() {
  local file=$1
  mkdir -p "$(dirname "$file")"
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<testsuites tests="3" name="AllTests">'
    awk '{ printf "    <testcase name=\"%s\" file=\"x.cpp\" line=\"1\" status=\"run\" result=\"completed\" time=\"%s\" timestamp=\"2024-01-01T00:00:00\" classname=\"%s\" />\n", $2, $3, $1 }'
    echo '    <testcase name="Skipped" file="x.cpp" line="1" status="run" result="skipped" time="0." timestamp="2024-01-01T00:00:00" classname="Skipping" />'
    echo '    <testcase name="Filtered" file="x.cpp" line="1" status="notrun" result="suppressed" time="0." timestamp="2024-01-01T00:00:00" classname="Skipping" />'
    echo '</testsuites>'
  } > "$file"
}

# Runs the script with BUILD_DIR=$1 and the rest as its arguments; its
# standard output goes to $work/out, and it must end with exit code 0.
check_run() {
  local build=$1 status=0
  shift
  BUILD_DIR=$build "$script" "$@" > "$work/out" 2> "$work/err" || status=$?
  [ $status -eq 0 ] || fail "test-results $* on $build: exit code $status: $(cat "$work/err")"
}

expect_out() {
  diff <(printf '%s\n' "$@") "$work/out" > "$work/diff" || fail "$1...: unexpected output: $(cat "$work/diff")"
}

# The last scripts/test: three runs, in its order, and a folder of a run it did
# not make.
build=$work/build
printf 'Alpha One 0.5\n' | results "$build/testruns/sqlite/sql/Alpha.xml"
printf 'Beta Two 1.5\nBeta Three 0.25\n' | results "$build/testruns/oracle/api/Beta.xml"
printf 'Gamma Four 2\n' | results "$build/testruns/postgresql/core/Gamma.xml"
printf 'Stale Five 9\n' | results "$build/testruns/earlier/core/Stale.xml"
printf 'sqlite\noracle\npostgresql\n' > "$build/testruns/last"

check_run "$build" names
expect_out "== sqlite" "sql Alpha One" "== oracle" "api Beta Three" "api Beta Two" "== postgresql" "core Gamma Four"
check_run "$build" slowest 1
expect_out "== sqlite" "    0.50 s  sql  Alpha.One" "== oracle" "    1.50 s  api  Beta.Two" \
  "== postgresql" "    2.00 s  core  Gamma.Four"

# A folder given is read alone.
check_run "$build" names "$build/testruns/earlier"
expect_out "core Stale Five"

# A ctest run after it: build/testresults alone.
printf 'Delta Six 0.75\n' | results "$build/testresults/items/Delta.xml"
check_run "$build" names
expect_out "items Delta Six"

# Many results, more than a pipe holds, cut to the first three: exit code 0.
awk 'BEGIN { for (i = 0; i < 5000; ++i) printf "Many Test%04d %d.5\n", i, i }' |
  results "$build/testresults/items/Many.xml"
check_run "$build" slowest 3
expect_out " 4999.50 s  items  Many.Test4999" " 4998.50 s  items  Many.Test4998" " 4997.50 s  items  Many.Test4997"
check_run "$build" slowest 3 "$build/testresults"
expect_out " 4999.50 s  items  Many.Test4999" " 4998.50 s  items  Many.Test4998" " 4997.50 s  items  Many.Test4997"

# No run at all: says so, exit code 1.
status=0
BUILD_DIR=$work/empty "$script" names > "$work/out" 2> "$work/err" || status=$?
[ $status -eq 1 ] || fail "no runs: exit code $status"
grep -q "no results in $work/empty/testresults" "$work/err" || fail "no runs: $(cat "$work/err")"
echo "test-results read the last run of each kind"

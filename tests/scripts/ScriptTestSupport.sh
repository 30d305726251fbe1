# What the tests of the scripts share, sourced as
# ". ScriptTestSupport.sh NAME USAGE_LINES ARGUMENT_COUNT ARGUMENT...": the
# usage (the lines USAGE_LINES of the test) unless ARGUMENT_COUNT arguments
# are given, a work folder of its own that is removed at exit, and fail.
set -euo pipefail
[ $(($# - 3)) -eq "$3" ] || { sed -n "$2p" "$0" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-$1.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

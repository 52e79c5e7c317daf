# What every script starts from. Source it; do not run it.
# shellcheck shell=bash disable=SC2034

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/orbilens
jobs=${ORBILENS_JOBS:-$(nproc)}

say() { echo "== $*" >&2; }

die() {
  echo "${0##*/}: $*" >&2
  exit 2
}

# Prints the comment at the top of the running script.
usage() { sed -n '2,/^$/s/^# \?//p' "$0"; }

# locked NAME COMMAND...: runs COMMAND while no other script runs one under that name. What COMMAND
# starts does not inherit the lock, so a lingering server cannot hold it.
locked() {
  mkdir -p "$cache"
  {
    flock -n 9 || { say "Waiting for another run ($1)" && flock 9; }
    "${@:2}" 9>&-
  } 9>"$cache/$1.lock"
}

# quietly COMMAND...: shows what COMMAND printed only if it fails.
quietly() {
  local output status=0
  output=$("$@" 2>&1) || status=$?
  ((status == 0)) || echo "$output" >&2
  return $status
}

# Lists the C++ files, relative to the root. It asks no version control, so it works in any copy of the tree.
source_files() {
  find "$root" -mindepth 1 \( -path "$root/build" -o -name '.*' \) -prune -o \
    -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n' | sort
}

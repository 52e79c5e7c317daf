# A throw-away folder and X display for one Wine prefix. Source it after common.sh.
#
# CTest ends a late test by killing its whole process tree, which no trap survives. So the clearing up is
# always done by a keeper process outside that tree, which wakes when the script lets go of a lock, by
# choice or by dying.
# shellcheck shell=bash disable=SC2154

# Wine's processes leave their parent and their process group, but each still names its prefix.
end_wine_processes() {
  local ids
  while ids=$(grep -lszxF "WINEPREFIX=$1" /proc/[0-9]*/environ | cut -d/ -f3); [[ $ids ]]; do
    # shellcheck disable=SC2086
    kill -KILL $ids
  done
}

# Wine names the folder of a server's socket after the prefix's inode. Debian's Wine may put that inside a
# temporary folder, whose name it notes in the prefix.
remove_socket_folder() {
  local server
  server=$(printf 'server-%x-%x' "$(stat -c %d "$1")" "$(stat -c %i "$1")")
  rm -rf "/tmp/.wine-$UID/$server" "/run/user/$UID/wine/$server"
  [[ ! $(cat "$1/wineserver") =~ ^wine-[[:alnum:]]{6}$ ]] || rm -rf "/tmp/${BASH_REMATCH[0]}"
}

# keep_sandbox FOLDER own|current: the keeper. Prints the number of its display once that is ready.
keep_sandbox() {
  local folder=$1 xvfb=
  if [[ $2 == own ]]; then
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp -noreset 3>&1 &>"$folder/xvfb.log" &
    xvfb=$!
  fi
  exec >/dev/null
  flock "$folder/in-use" true
  end_wine_processes "$folder/prefix"
  [[ -z $xvfb ]] || kill "$xvfb"
  remove_socket_folder "$folder/prefix"
  rm -rf "$folder"
  wait
}

# open_sandbox own|current: sets $sandbox and, for an own display, DISPLAY.
open_sandbox() {
  local number
  mkdir -p "$cache/runs"
  sandbox=$(mktemp -d "$cache/runs/XXXXXXXX")
  mkdir "$sandbox/prefix"
  exec 7>"$sandbox/in-use"
  flock 7
  # Descriptor 4 stays open until the keeper ends, which is how close_sandbox waits for it.
  exec 8< <(setsid --fork bash -c 'source "$0" && keep_sandbox "$@"' "${BASH_SOURCE[0]}" "$sandbox" "$1" \
    4>&1 7>&- </dev/null 2>/dev/null)
  trap close_sandbox EXIT
  if [[ $1 == own ]]; then
    read -r -t 60 -u 8 number || die "Xvfb did not start: $(<"$sandbox/xvfb.log")"
    export DISPLAY=:$number
    unset WAYLAND_DISPLAY
  fi
}

close_sandbox() {
  exec 7>&-
  cat <&8 >/dev/null
}

# in_sandbox COMMAND...: runs a Wine command. It runs in the background because the shell would otherwise
# put off a signal until it ends.
in_sandbox() {
  WINEPREFIX=$sandbox/prefix "$@" <&0 7>&- 8<&- &
  wait $!
}

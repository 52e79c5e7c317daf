# Chooses a Wine and keeps a template prefix for it. Source it after common.sh and packages.sh.
#
# A template is a folder with:
#   wine, wineserver   links to the Wine that made it
#   system             a link to the system folder of its architecture
#   modules/           the prefix's programs and libraries, 700 MB that runs share as hard links
#   state/             every other file (registry, .ini files, profiles), which each run copies
# shellcheck shell=bash disable=SC2154

source "$root/scripts/lib/sandbox.sh"
source "$root/scripts/lib/wine_unpack.sh"

# Raise it with any change to what a template holds.
template_revision=2

# No offers to download .NET or a browser, no menu entries, and no debugger waiting after a crash.
wine_overrides='mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d'

# use_wine FOLDER: sets $wine and $wineserver from the links in FOLDER.
use_wine() {
  wine=$(readlink "$1/wine")
  wineserver=$(readlink "$1/wineserver")
  unset WINEARCH WINELOADER
  unset TMPDIR # Debian's Wine aborts when it is set.
  ulimit -c 0  # qemu would leave its core files in the current folder.
  export WINESERVER=$wineserver WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=$wine_overrides${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}
}

# split_prefix PREFIX TEMPLATE
split_prefix() {
  mkdir "$2/modules"
  (cd "$1" && find drive_c -type f -regextype egrep -regex '.*\.(dll|exe|sys|drv|cpl|ocx|acm|ax|ds|tlb|nls|msstyles)' \
    -exec cp --link --parents -t "$2/modules" {} + -exec rm {} +)
  # Wine links the profile's folders to the user's real ones, where no test should write.
  find "$1/drive_c/users" -type l -delete -exec mkdir {} \;
  echo disable >"$1/.update-timestamp"
  cp -a "$1" "$2/state"
  rm -f "$2/state/wineserver" # Names the socket folder, which must differ from run to run.
}

# make_template ARCH TEMPLATE WINE WINESERVER: leaves TEMPLATE/ready only if that Wine runs ARCH programs.
make_template() (
  local arch=$1 folder=$2 system
  rm -rf "$folder"
  mkdir -p "$folder"
  ln -s "$3" "$folder/wine"
  ln -s "$4" "$folder/wineserver"
  use_wine "$folder"
  [[ $3 != "$own_x86"/* ]] || export WINEARCH=win32
  open_sandbox own
  run() { in_sandbox "$@" </dev/null &>>"$folder/log"; }

  run "$wine" wineboot --init || exit 0
  run "$wineserver" --wait
  case $arch-$(sed -n 's/^#arch=//p' "$sandbox/prefix/system.reg") in
    x64-win64 | x86-win32) system=system32 ;;
    x86-win64) system=syswow64 ;;
    *) exit 0 ;;
  esac
  [[ -e $sandbox/prefix/drive_c/windows/$system/cmd.exe ]] || exit 0
  run "$wine" "C:\\windows\\$system\\cmd.exe" /c exit || exit 0
  run "$wineserver" --wait
  split_prefix "$sandbox/prefix" "$folder"
  ln -s "modules/drive_c/windows/$system" "$folder/system"
  touch "$folder/ready"
)

# Prints the version of the system's Wine if that is 10 or later.
system_wine_version() {
  command -v wine >/dev/null && command -v wineserver >/dev/null || return 0
  [[ $(wine --version 2>/dev/null) =~ ^wine-([1-9][0-9]+\.[0-9.]+) ]] || return 0
  echo "${BASH_REMATCH[1]}"
}

try_system_wine() {
  [[ ! -e $template/tried ]] || return 0
  say "Making the $1 prefix with the system's Wine"
  make_template "$1" "$template" "$(command -v wine)" "$(command -v wineserver)"
  touch "$template/tried"
}

make_own_template() {
  local loader=$own_x64/usr/lib/wine/wine64
  [[ ! -e $template/ready ]] || return 0
  [[ $1 == x64 ]] || loader=$own_x86/usr/lib/wine/wine
  need_own_wine "$1"
  say "Making the $1 Wine prefix"
  make_template "$1" "$template" "$loader" "$own_x64/usr/lib/wine/wineserver64"
  [[ -e $template/ready ]] || die "Wine could not run $1 programs: $(<"$template/log")"
}

# find_system_template ARCH: sets $template, to nothing unless the system's Wine runs ARCH programs.
find_system_template() {
  local version
  need_packages "${display_packages[@]}"
  version=$(system_wine_version)
  template=$cache/template-$template_revision-$1-wine-$version
  [[ -z $version || -e $template/tried ]] || locked "template-$1" try_system_wine "$1"
  [[ -e $template/ready ]] || template=''
}

# need_wine ARCH: sets $template, after installing whatever it takes to run ARCH programs.
need_wine() {
  find_system_template "$1"
  [[ -z $template ]] || return 0
  template=$cache/template-$template_revision-$1
  [[ -e $template/ready ]] || locked "template-$1" make_own_template "$1"
}

# provide_d3dx FOLDER: the library loads D3DX9_40.dll only from its own folder. This one is Wine's, for
# running here; it is not ours to ship.
provide_d3dx() {
  [[ ! -e $1/D3DX9_40.dll ]] || return 0
  cp "$template/system/d3dx9_40.dll" "$1/.d3dx.$$"
  mv "$1/.d3dx.$$" "$1/D3DX9_40.dll"
}

clone_template() {
  cp -a "$template/state/." "$sandbox/prefix"
  cp -a --link "$template/modules/." "$sandbox/prefix"
  # The dialogs are laid out for Arial. Without it Wine would pick a wider, fixed-pitch font.
  printf '\n%s\n' '[Software\\Wine\\Fonts\\Replacements]' '"Arial"="Liberation Sans"' >>"$sandbox/prefix/user.reg"
}

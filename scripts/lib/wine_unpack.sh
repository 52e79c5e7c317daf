# Unpacks Debian 13's Wine 10 into the cache, changing none of the system's packages. Debian 12's Wine 8
# will not do: its shader compiler lacks tex2D, sin and acos, and what Direct3D presents into a child
# window never reaches the screen. Source it after common.sh and packages.sh.
# shellcheck shell=bash disable=SC2154

own_x64=$cache/wine-x64
own_x86=$cache/wine-x86

# The address from which this system gets Debian itself.
debian_mirror() {
  # shellcheck disable=SC2016
  apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' |
    awk '$2 ~ /^(bookworm|trixie|(old)*stable)$/ && $3 == "main" { print $1 }' |
    awk '/\/debian\/?$/ && !usual { usual = $0 } NR == 1 { first = $0 } END { print usual ? usual : first }'
}

# unpack_packages FOLDER DEBIAN_ARCH APT_ARGUMENT...: downloads with an apt state of its own.
unpack_packages() {
  local folder=$1 state=$1.apt mirror
  mirror=$(debian_mirror)
  [[ $mirror ]] || die "found no Debian source in apt's settings; install Wine 10 or later by hand"
  rm -rf "$folder" "$state"
  mkdir -p "$folder" "$state"/{lists/partial,archives/partial,none}
  : >"$state/status"
  echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror trixie main" >"$state/sources.list"
  local get=(apt-get -qq -o APT::Architecture="$2" -o APT::Architectures="$2" -o Acquire::Retries=3
    -o Dir::State="$state" -o Dir::State::status="$state/status" -o Dir::Cache="$state"
    -o Dir::Etc::sourcelist="$state/sources.list" -o Dir::Etc::sourceparts="$state/none"
    -o APT::Sandbox::User="$(id -un)")
  # Container images hook "delete the downloads" to every update.
  printf '#clear APT::Update::Post-Invoke;\n#clear APT::Update::Post-Invoke-Success;\n' >"$state/apt.conf"
  quietly "${get[@]}" -c "$state/apt.conf" update </dev/null
  quietly env -C "$state/archives" "${get[@]}" "${@:3}" </dev/null
  printf '%s\0' "$state"/archives/*.deb | xargs -0 -P "$jobs" -I{} dpkg -x {} "$folder"
  rm -rf "$state"
}

# add_zlib DLL FOLDER: what libwine does when it is installed, which is to mark MinGW's zlib as Wine's own.
add_zlib() {
  { head -c 64 "$1" && printf 'Wine builtin DLL' && head -c 16 /dev/zero && tail -c +97 "$1"; } >"$2/zlib1.dll"
}

# Wine runs on Debian 13's C library, and on the system's X11 and Mesa.
unpack_wine_x64() {
  local lib=$own_x64/usr/lib/x86_64-linux-gnu program
  [[ ! -e $own_x64/ready ]] || return 0
  say "Unpacking 64-bit Wine 10 into $own_x64"
  unpack_packages "$own_x64" amd64 download wine wine64 libwine fonts-wine libz-mingw-w64 libc6 qemu-user
  add_zlib "$own_x64/usr/x86_64-w64-mingw32/lib/zlib1.dll" "$lib/wine/x86_64-windows"
  for program in wine64 wineserver64; do
    patchelf --set-interpreter "$lib/ld-linux-x86-64.so.2" --force-rpath --set-rpath "$lib" \
      "$own_x64/usr/lib/wine/$program"
  done
  ln -sf wineserver64 "$own_x64/usr/lib/wine/wineserver"
  ln -s . "$own_x64/usr/share/wine/wine" # The server looks for its code pages one folder too deep.
  touch "$own_x64/ready"
}

# Wine runs under qemu with libraries of its own, so the kernel need not run 32-bit programs.
unpack_wine_x86() {
  local bin=$own_x86/usr/lib/wine lib=$own_x86/usr/lib/i386-linux-gnu
  [[ ! -e $own_x86/ready ]] || return 0
  say "Unpacking 32-bit Wine 10 into $own_x86"
  unpack_packages "$own_x86" i386 install --download-only -y --no-install-recommends wine wine32 fonts-wine \
    libgl1 libgl1-mesa-dri libglx-mesa0 libxcomposite1 libxcursor1 libxfixes3 libxi6 libxrandr2 libxrender1
  [[ -e $own_x86/lib ]] || ln -s usr/lib "$own_x86/lib"
  add_zlib "$own_x86/usr/i686-w64-mingw32/lib/zlib1.dll" "$lib/wine/i386-windows"
  ln -sf "$own_x64/usr/lib/wine/wineserver64" "$bin/wineserver"
  mv "$bin/wine" "$bin/wine.elf" # Wine starts every child process through this name.
  cat >"$bin/wine" <<LOADER
#!/bin/sh
exec "$own_x64/usr/bin/qemu-i386" -0 "$bin/wine" -L "$own_x86" -E WINELOADERNOEXEC=1 \\
  -E LD_LIBRARY_PATH="$lib" "$bin/wine.elf" "\$@"
LOADER
  chmod +x "$bin/wine"
  touch "$own_x86/ready"
}

# need_own_wine ARCH: the 32-bit one uses the server and the qemu of the 64-bit one.
need_own_wine() {
  need_packages "${own_wine_packages[@]}"
  locked wine-x64 unpack_wine_x64
  [[ $1 == x64 ]] || locked wine-x86 unpack_wine_x86
}

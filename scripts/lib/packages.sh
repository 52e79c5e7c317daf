# Installs the Debian packages that a script lacks. Source it after common.sh.
# shellcheck shell=bash disable=SC2034

build_packages=(cmake ninja-build googletest)
native_packages=(g++)
x64_packages=(g++-mingw-w64-x86-64-posix)
x86_packages=(g++-mingw-w64-i686-posix)
other_compiler_packages=(clang-14 lld-14)
format_packages=(clang-format-14)
display_packages=(xvfb libgl1 libgl1-mesa-dri libglx-mesa0 fonts-liberation)
# What unpacks our own Wine, and the system libraries that it loads.
own_wine_packages=(debian-archive-keyring patchelf libfontconfig1 libfreetype6 libunwind8 libxcomposite1
  libxcursor1 libxext6 libxfixes3 libxi6 libxrandr2 libxrender1)

as_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

missing_packages() {
  local installed package
  installed=$(dpkg-query -W -f '${Package}=${db:Status-Status} ' "$@" 2>/dev/null || true)
  for package; do
    [[ " $installed" == *" $package=installed "* ]] || echo "$package"
  done
}

apt_get() { quietly as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" </dev/null; }

install_missing_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  ((${#missing[@]})) || return 0
  say "Installing ${missing[*]}"
  # One unreachable source fails the update, though the others may have all that is needed.
  apt_get update || true
  apt_get install -y --no-install-recommends "${missing[@]}"
}

# need_packages PACKAGE...: on a system without dpkg, having the tools is left to its user.
need_packages() {
  command -v dpkg-query >/dev/null || return 0
  [[ -z $(missing_packages "$@") ]] || locked packages install_missing_packages "$@"
}

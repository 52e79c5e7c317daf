# Configures and builds a CMake preset. Source it after common.sh and packages.sh.
# shellcheck shell=bash disable=SC2154

# need_compilers PRESET...
need_compilers() {
  local preset list packages=("${build_packages[@]}")
  for preset; do
    list="${preset}_packages[@]"
    packages+=("${!list}")
  done
  need_packages "${packages[@]}"
}

# configure PRESET: also brings an existing build folder up to date with new files.
configure() {
  need_compilers "$1"
  if [[ -e $root/build/$1/build.ninja ]]; then
    quietly cmake --build "$root/build/$1" --target build.ninja
  else
    quietly cmake -S "$root" --preset "$1"
  fi
}

# build PRESET [TARGET...]: everything, if no target is named.
build() {
  local preset=$1
  shift
  configure "$preset" || return
  if (($# > 4)); then say "Building $preset"; else say "Building $preset${*:+: $*}"; fi
  cmake --build "$root/build/$preset" --parallel "$jobs" --target "${@:-all}" -- --quiet >&2
}

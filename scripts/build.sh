# Sourced by the scripts: configures and builds one build folder.
# usage: build FOLDER [cmake options]
build() {
  local dir="$1"; shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON "$@" >/dev/null \
    || die "CMake could not configure $dir (see the messages above)"
  cmake --build "$dir" --parallel "$(nproc 2>/dev/null || echo 2)" \
    || die "the build in $dir failed (see the messages above)"
}

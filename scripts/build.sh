# Sourced by scripts/run and scripts/test: configures and builds into build/.
build_dir="$root/build"

build() {
  cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null \
    || die "CMake could not configure the build (see the messages above)"
  cmake --build "$build_dir" --parallel "$(nproc 2>/dev/null || echo 2)" \
    || die "the build failed (see the messages above)"
}

# Sourced by the scripts: configures and builds one of the builds that
# CMakePresets.json names (normal in build/, sanitize, fuzz).
# usage: build PRESET
build() {
  local preset="$1"
  # Presets are read from the folder a command runs in.
  (cd "$root" && cmake --preset "$preset" >/dev/null) \
    || die "CMake could not configure the $preset build (see the messages above)"
  (cd "$root" && cmake --build --preset "$preset" --parallel "$(nproc 2>/dev/null || echo 2)") \
    || die "the $preset build failed (see the messages above)"
}

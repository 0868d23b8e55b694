# How the tests run in the sanitizer build. Each setting says the Qt version
# whose reports it was measured on (Debian 12: Qt 6.4.2, Debian 13: Qt 6.8.2);
# none of them hides a report from the program's own code but the one check
# that cannot work on the web engine's objects.

# Qt 6.4.2: AddressSanitizer stops inside Qt WebEngine's own library on a
# new/delete size mismatch that is not ours to mend (6.8.2 has none).
set(asan_options "new_delete_type_mismatch=0:detect_leaks=1")
# Both: a leak suppression matches any frame kept with an allocation, and the
# engine calls our code (request handlers, signals). Keeping only the allocator
# and its caller makes a suppression name the function that took the memory,
# so a leak in our code stays reported whoever called it. For longer
# allocation stacks, run a test by hand with malloc_context_size=30.
string(APPEND asan_options ":malloc_context_size=2")

# LeakSanitizer suppressions, each the function or library that took the memory.
# Both: Qt WebEngine's core library (the engine's threads and its profile) and
# fontconfig keep caches until the process ends.
# Qt 6.8.2: the engine's start-up GPU probe asks QtGui for a fallback offscreen
# surface and never frees it. What the surface holds (its signal connection,
# allocated in QtCore) goes unreported with it.
set(lsan_suppressions ${CMAKE_CURRENT_BINARY_DIR}/lsan.supp)
file(WRITE ${lsan_suppressions}
  "leak:libQt6WebEngineCore.so\n"
  "leak:libfontconfig.so\n"
  "leak:QRhiGles2InitParams::newFallbackSurface\n"
  "leak:QOffscreenSurface::QOffscreenSurface\n")
set(lsan_options "suppressions=${lsan_suppressions}:print_suppressions=0")

# Undefined behaviour stops the test with a stack, as an address error does.
set(ubsan_options "print_stacktrace=1:halt_on_error=1")
# Both: the check of an object's dynamic type reads the type information that
# Qt WebEngine's Chromium part is built without, so it stops at the first call
# into the engine's accessible nodes, which the map's node stands in for and
# the accessibility test walks. The two files keep every other check.
set_source_files_properties(${PROJECT_SOURCE_DIR}/app/map_accessible.cpp DIRECTORY ${PROJECT_SOURCE_DIR}/app
  PROPERTIES COMPILE_OPTIONS -fno-sanitize=vptr)
set_source_files_properties(tst_accessibility.cpp PROPERTIES COMPILE_OPTIONS -fno-sanitize=vptr)

set(sanitizer_environment
  "ASAN_OPTIONS=${asan_options}" "LSAN_OPTIONS=${lsan_options}" "UBSAN_OPTIONS=${ubsan_options}")

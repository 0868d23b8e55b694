# How the tests run in the sanitizer build. Each setting is here for a reason
# measured with Debian's Qt 6.4.2; none of them hides a report from the
# program's own code.

# AddressSanitizer stops inside Qt WebEngine's own library on a new/delete
# size mismatch that is not ours to mend.
set(asan_options "ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=1")

# LeakSanitizer reports leaks whose frames all lie inside Qt WebEngine's core
# library and fontconfig, which keep caches until the process ends.
set(lsan_suppressions ${CMAKE_CURRENT_BINARY_DIR}/lsan.supp)
file(WRITE ${lsan_suppressions} "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n")
set(lsan_options "LSAN_OPTIONS=suppressions=${lsan_suppressions}:print_suppressions=0")

# Undefined behaviour stops the test with a stack, as an address error does.
set(ubsan_options "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

set(sanitizer_environment ${asan_options} ${lsan_options} ${ubsan_options})

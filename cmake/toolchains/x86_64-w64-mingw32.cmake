# Cross build for 64-bit Windows: the same source, built so that the tests
# can run under wine64 on machines that run no 32-bit programs.
set(KORM_MINGW_ARCH x86_64)
set(KORM_MINGW_WINE wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

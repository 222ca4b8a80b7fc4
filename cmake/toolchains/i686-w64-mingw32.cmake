# Cross build for 32-bit Windows, the program's own platform (the game's
# engine library is 32-bit).
set(KORM_MINGW_ARCH i686)
set(KORM_MINGW_WINE wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# Shared part of the mingw-w64 cross builds: Debian's posix thread variant
# (std::thread and std::mutex need it), everything linked statically so the
# programs need no compiler DLLs beside them, and the test programs run
# through wine when it is there (ctest uses the emulator).
# The including toolchain file sets KORM_MINGW_ARCH (i686 or x86_64) and
# KORM_MINGW_WINE (the wine program that runs that architecture).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${KORM_MINGW_ARCH})

set(CMAKE_C_COMPILER ${KORM_MINGW_ARCH}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORM_MINGW_ARCH}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${KORM_MINGW_ARCH}-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KORM_MINGW_ARCH}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(KORM_WINE NAMES ${KORM_MINGW_WINE} PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT KORM_WINE)
  find_program(KORM_WINE NAMES ${KORM_MINGW_WINE})
endif()
if(KORM_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KORM_WINE})
endif()

# What `cmake --install` puts where, and the archives CPack makes of it.
#
# Linux (GNUInstallDirs): the program beside the stand-in engine it loads
# from its own folder, with kormbot and the wine launcher, in bin/; the
# README in share/doc/kormserv/; the demo working folder and the systemd
# units (templates: their working folder is the operator's) in
# share/kormserv/. `cpack` makes kormserv-<version>-linux-<arch>.tar.gz of it,
# for trying the program out with the stand-in engine.
#
# Windows: one flat folder, as the game's own folder is: kormserv.exe, the
# README, and for running it under wine the launcher and its unit. The
# stand-in server.dll is left out, so unpacking the ZIP into the game's
# folder cannot replace the game's engine. `cpack` in the i686 build makes
# kormserv-<version>-win32.zip, without a folder of its own around the files.
include(GNUInstallDirs)

# dist/systemd/ may not exist yet, and gains units over time: every file in
# it is taken, or those matching `pattern`.
function(korm_install_units destination pattern)
  file(GLOB units CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/dist/systemd/${pattern})
  if(units)
    install(FILES ${units} DESTINATION ${destination})
  endif()
endfunction()

if(WIN32)
  install(TARGETS kormserv RUNTIME DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)
  install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/kormserv-wine.sh DESTINATION .)
  korm_install_units(. "*wine*")
else()
  install(TARGETS kormserv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The program loads the stand-in engine from its own folder.
  install(TARGETS server LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(TARGET kormbot)
    install(TARGETS kormbot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/kormserv-wine.sh DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kormserv/demo
          PATTERN broken EXCLUDE)
  korm_install_units(${CMAKE_INSTALL_DATADIR}/kormserv/systemd "*")
endif()

set(CPACK_PACKAGE_NAME kormserv)
set(CPACK_PACKAGE_VENDOR "KORMServ")
set(CPACK_PACKAGE_VERSION ${KORM_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dedicated-server console for Kormoth 2")
set(CPACK_RESOURCE_FILE_README ${CMAKE_SOURCE_DIR}/README.md)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(_korm_system win32)
  else()
    set(_korm_system win64)
  endif()
  # Unpacked straight into the game's folder, beside its server.dll.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR TGZ)
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" _korm_system)
endif()
set(CPACK_PACKAGE_FILE_NAME kormserv-${KORM_VERSION}-${_korm_system})
include(CPack)

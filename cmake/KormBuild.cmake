# Shared build settings: warnings, sanitizers and the per-folder library helper.

# C and C++ only: the Windows build also compiles a resource script.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Wpedantic>")
if(KORM_WERROR)
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-Werror>")
endif()
# Clang proves the lock discipline written down with the attributes of
# platform/os/ThreadAnnotations.h (a guarded member used without its lock
# does not compile); other compilers see no attributes.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wthread-safety;-Werror=thread-safety>")
endif()

if(KORM_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(KORM_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT KORM_SANITIZE STREQUAL "")
  message(FATAL_ERROR "KORM_SANITIZE must be empty, 'address' or 'thread'")
endif()

find_package(Threads REQUIRED)

# korm_layer(<target> [DEPS <targets>...] [SUBDIRS <dirs>...] [EXCLUDE <file names>...])
# One static library from every .cpp of the calling folder and of the named
# subfolders (an interface library while there are no sources yet).
function(korm_layer name)
  cmake_parse_arguments(A "" "" "DEPS;EXCLUDE;SUBDIRS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS A_SUBDIRS)
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND srcs ${more})
  endforeach()
  foreach(ex IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "/${ex}$")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# korm_test_folder(<folder> DEPS <targets>... [EXCLUDE <file names>...])
# One GoogleTest executable from tests/<folder>/*.cpp, registered with CTest.
# A cross build registers each program as one test, run through the
# cross-compiling emulator (starting it once per test case would be slow).
function(korm_test_folder folder)
  cmake_parse_arguments(A "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  foreach(ex IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "/${ex}$")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${folder} ${srcs})
  target_link_libraries(test_${folder} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Tests script threads by entering and leaving locks by hand, across
  # scopes and branches, which is outside the discipline the analysis checks.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(test_${folder} PRIVATE -Wno-thread-safety)
  endif()
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME test_${folder} COMMAND test_${folder} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(test_${folder} PROPERTIES
      ENVIRONMENT "KORM_BIN_DIR=${CMAKE_BINARY_DIR}/bin;KORM_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    return()
  endif()
  gtest_discover_tests(test_${folder}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "KORM_BIN_DIR=${CMAKE_BINARY_DIR}/bin;KORM_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# korm_resource_script(<target>): compiles the resources of the Windows
# program into <target>. The resource script and its pictures are written at
# build time by kormserv-rcgen, a small program built for the build host from
# res/'s own sources, so res/ stays the one source of the templates, texts and
# pictures.
function(korm_resource_script target)
  find_program(KORM_HOST_CXX NAMES g++ c++ clang++ REQUIRED)
  file(GLOB gen_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/*.cpp ${CMAKE_SOURCE_DIR}/res/rcgen/*.cpp)
  file(GLOB gen_hdrs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/*.h ${CMAKE_SOURCE_DIR}/res/rcgen/*.h
       ${CMAKE_SOURCE_DIR}/platform/window/DialogTemplate.h ${CMAKE_SOURCE_DIR}/platform/window/Image.h)
  set(dir ${CMAKE_BINARY_DIR}/resources)
  set(gen ${dir}/kormserv-rcgen)
  add_custom_command(OUTPUT ${gen}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${KORM_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR} ${gen_srcs} -o ${gen}
    DEPENDS ${gen_srcs} ${gen_hdrs}
    COMMENT "Building the resource script generator for the build host"
    VERBATIM)
  set(pictures ${dir}/bitmap142.bmp)
  foreach(id 128 133 134 135 136 137 138 139 140 141)
    list(APPEND pictures ${dir}/icon${id}.ico)
  endforeach()
  add_custom_command(OUTPUT ${dir}/kormserv.rc ${pictures}
    COMMAND ${gen} ${dir}
    DEPENDS ${gen}
    COMMENT "Writing the resource script from res/"
    VERBATIM)
  target_sources(${target} PRIVATE ${dir}/kormserv.rc)
  # The script may stay the same while a picture changes.
  set_source_files_properties(${dir}/kormserv.rc PROPERTIES OBJECT_DEPENDS "${pictures}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARIES comctl32)
endfunction()

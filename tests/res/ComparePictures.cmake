# Runs two builds of the resource script generator, one doing its arithmetic
# with SSE2 doubles and one in x87 registers with excess precision (as the
# 32-bit Windows build does by default), and fails unless every picture they
# write is the same byte for byte: the pictures compiled into the program
# must be those it draws at run time, however its compiler does arithmetic.
# (The resource script names its own folder, so only the pictures compare.)
# cmake -DSSE=<generator> -DX87=<generator> -DOUT=<folder> -P ComparePictures.cmake
foreach(kind SSE X87)
  file(REMOVE_RECURSE ${OUT}/${kind})
  file(MAKE_DIRECTORY ${OUT}/${kind})
  execute_process(COMMAND ${${kind}} ${OUT}/${kind} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${${kind}} failed: ${status}")
  endif()
endforeach()
file(GLOB written RELATIVE ${OUT}/SSE ${OUT}/SSE/*.bmp ${OUT}/SSE/*.ico)
list(LENGTH written count)
if(count LESS 11)
  message(FATAL_ERROR "only ${count} pictures written: ${written}")
endif()
set(differing "")
foreach(name IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/SSE/${name} ${OUT}/X87/${name}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing ${name})
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "x87 arithmetic draws other pictures: ${differing}")
endif()
message(STATUS "${count} pictures identical under SSE2 and x87 arithmetic")

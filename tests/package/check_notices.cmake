# data/NOTICES and data/copyright are what scripts/notices.pl writes from
# Debian's copyright files of SDL2, SDL2_ttf, FreeType and the DejaVu fonts:
# when Debian's texts change, this says to run the script again.
#   cmake -DSOURCE=DIR -DWORK=DIR -P check_notices.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND perl ${SOURCE}/scripts/notices.pl ${WORK} ERROR_VARIABLE err RESULT_VARIABLE status)
expect("scripts/notices.pl reads Debian's copyright files ${err}" status EQUAL 0)
foreach(name NOTICES copyright)
  file(READ ${SOURCE}/data/${name} kept)
  set(made "")
  if(EXISTS ${WORK}/${name})
    file(READ ${WORK}/${name} made)
  endif()
  if(NOT made STREQUAL kept)
    execute_process(COMMAND diff -u ${SOURCE}/data/${name} ${WORK}/${name})
  endif()
  expect("data/${name} is what scripts/notices.pl writes" made STREQUAL kept)
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) failed: run scripts/notices.pl and look at the difference")
endif()
file(REMOVE_RECURSE ${WORK})

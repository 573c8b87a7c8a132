# The program's own flags answer before any window opens (so without a
# display too): cmake -DGAME=akkuwerk -DVERSION=... -P check_flags.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)

# Runs the game with the given flags; sets status, out and err, and the first
# lines first_out and first_err.
macro(game)
  execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY ${GAME} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  string(REGEX REPLACE "\n.*" "" first_out "${out}")
  string(REGEX REPLACE "\n.*" "" first_err "${err}")
  message(STATUS "akkuwerk ${ARGN}: exit ${status}\n--- stdout\n${out}--- stderr\n${err}---")
endmacro()

game(--help)
expect("--help exits with 0" status EQUAL 0)
expect("--help begins with the call" first_out MATCHES "^Aufruf: akkuwerk ")
set(help_first "${first_out}")
foreach(flag --data-dir --script --stats --verbose --help --version)
  expect("--help names ${flag}" out MATCHES "\n  ${flag}[ ,\n]")
endforeach()
expect("--help writes nothing on standard error" NOT err)

game(-h)
expect("-h is --help" status EQUAL 0 AND first_out STREQUAL help_first)

game(--version)
expect("--version exits with 0" status EQUAL 0)
expect("--version prints the version" out STREQUAL "akkuwerk ${VERSION}\n")

# A flag the program does not know, and one that lacks its value: one line
# naming it, then the help's first line, nothing on standard output, exit 2.
foreach(bad "--fullscreen" "--data-dir" "--version=2")
  game(${bad})
  expect("${bad}: exit code 2" status EQUAL 2)
  expect("${bad}: the error names the flag" first_err MATCHES "^akkuwerk: .*\"${bad}\"")
  expect("${bad}: then the help's first line, and no more" err STREQUAL "${first_err}\n${help_first}\n")
  expect("${bad}: nothing on standard output" NOT out)
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) failed")
endif()

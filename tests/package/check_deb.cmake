# Builds the Debian package into a fresh folder and checks what is in it, then
# runs lintian on it:
#   cmake -DCPACK=... -DCONFIG=CPackConfig.cmake -DVERSION=... -DSHOTCHECK=... -DSOURCE=DIR -DWORK=DIR
#         -P check_deb.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/lintian.cmake)
function(run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}):\n${text}${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
run(arch dpkg --print-architecture)
string(STRIP "${arch}" arch)
run(log ${CPACK} -G DEB --config ${CONFIG} -B ${WORK})
set(deb ${WORK}/akkuwerk_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${WORK}/*.deb)
  message(FATAL_ERROR "no ${deb}; cpack made: ${made}\n${log}")
endif()

# The control data: name, version, and the libraries the program links, as
# dpkg-shlibdeps found them, plus the font the game looks up at run time.
run(info dpkg-deb --info ${deb})
message(STATUS "${info}")
expect("the package is called akkuwerk" info MATCHES "\n Package: akkuwerk\n")
expect("the package has the project's version" info MATCHES "\n Version: ${VERSION}\n")
expect("the package is in the games section" info MATCHES "\n Section: games\n")
string(REGEX MATCH "\n Depends: [^\n]*" depends "${info}")
foreach(dep libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libfontconfig1 fonts-dejavu-core)
  expect("the package depends on ${dep}" depends MATCHES "[ ,]${dep}( |,|$)")
endforeach()
expect("the SDL2 dependency carries a lowest version" depends MATCHES "libsdl2-2\\.0-0 \\(>= [0-9]")
# The project is the maintainer; it has no address, and the description says so.
expect("the maintainer is the project, without a made-up address" info MATCHES "\n Maintainer: Akkuwerk\n")
expect("the description's last line says there is no contact address"
       info MATCHES "\n  \\.\n  Contact: the Akkuwerk project has no contact address yet\\.\n")

run(contents dpkg-deb --contents ${deb})
foreach(entry "rwxr-xr-x|usr/games/akkuwerk" "rw-r--r--|usr/share/applications/akkuwerk.desktop"
              "rw-r--r--|usr/share/icons/hicolor/256x256/apps/akkuwerk.png"
              "rw-r--r--|usr/share/icons/hicolor/64x64/apps/akkuwerk.png"
              "rw-r--r--|usr/share/doc/akkuwerk/changelog.gz" "rw-r--r--|usr/share/doc/akkuwerk/copyright"
              "rw-r--r--|usr/share/doc/akkuwerk/NOTICES" "rw-r--r--|usr/share/man/man6/akkuwerk.6.gz"
              "rw-r--r--|usr/share/man/de/man6/akkuwerk.6.gz"
              "rw-r--r--|usr/share/akkuwerk/datenschutz.html" "rw-r--r--|usr/share/akkuwerk/impressum.html"
              "rw-r--r--|usr/share/akkuwerk/startseite.html" "rw-r--r--|usr/share/akkuwerk/links.ini")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 mode)
  list(GET entry 1 path)
  string(REPLACE "." "\\." path_re "${path}")
  expect("the package holds ${path} (${mode})" contents MATCHES "(^|\n)-${mode} [^\n]* \\./${path_re}\n")
endforeach()
expect("nothing is installed in /usr/bin" NOT contents MATCHES " \\./usr/bin/")

# The files themselves, unpacked.
set(root ${WORK}/root)
run(ignored dpkg-deb -x ${deb} ${root})

run(version_out ${root}/usr/games/akkuwerk --version)
expect("the packaged program runs and tells its version" version_out MATCHES "^akkuwerk ${VERSION}\n")

foreach(size 256 64)
  set(icon ${root}/usr/share/icons/hicolor/${size}x${size}/apps/akkuwerk.png)
  # PNG signature, then the IHDR chunk: width, height (4 bytes each), bit depth, colour type.
  file(READ ${icon} head LIMIT 26 HEX)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex_size}" 2 -1 hex_size)
  string(LENGTH "${hex_size}" len)
  while(len LESS 8)
    string(PREPEND hex_size 0)
    math(EXPR len "${len} + 1")
  endwhile()
  expect("the ${size}x${size} icon is a ${size} x ${size} PNG with an alpha channel"
         head STREQUAL "89504e470d0a1a0a0000000d49484452${hex_size}${hex_size}0806")
endforeach()
execute_process(COMMAND ${SHOTCHECK} busy ${root}/usr/share/icons/hicolor/256x256/apps/akkuwerk.png
                RESULT_VARIABLE busy)
expect("the 256x256 icon shows a picture, not a plain area" busy EQUAL 0)

# The menu entry: what a menu needs to show it in Games and start the program.
set(desktop ${root}/usr/share/applications/akkuwerk.desktop)
file(READ ${desktop} entry)
expect("the menu entry starts with its group" entry MATCHES "^\\[Desktop Entry\\]\n")
expect("the menu entry is named Akkuwerk" entry MATCHES "\nName=Akkuwerk\n")
string(REGEX MATCH "\nCategories=([^\n]*)" categories_line "${entry}")
set(categories "${CMAKE_MATCH_1}")
expect("the menu entry is in Games" Game IN_LIST categories)
expect("the menu entry has a German comment" entry MATCHES "\nComment=[^\n]*(Fabrik|Spiel)")
string(REGEX MATCH "\nExec=([^ \n]*)" exec_line "${entry}")
expect("the menu entry starts the packaged program by its path"
       CMAKE_MATCH_1 STREQUAL "/usr/games/akkuwerk" AND EXISTS "${root}${CMAKE_MATCH_1}")
string(REGEX MATCH "\nIcon=([^\n]*)" icon_line "${entry}")
expect("the menu entry names the packaged icon"
         EXISTS "${root}/usr/share/icons/hicolor/64x64/apps/${CMAKE_MATCH_1}.png")
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${desktop} OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE valid)
  message(STATUS "desktop-file-validate: ${said}")
  expect("desktop-file-validate accepts the menu entry without a remark" valid EQUAL 0 AND NOT said)
else()
  message(STATUS "desktop-file-validate is not installed (Debian package desktop-file-utils): not validated")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/docs.cmake)
check_lintian(${deb})

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) failed; the package is in ${WORK}")
endif()
file(REMOVE_RECURSE ${WORK})

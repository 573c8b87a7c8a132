# The package's documents, unpacked in ${root}: the changelog, the copyright
# file, the third-party notices and the manual pages. Included by
# check_deb.cmake, whose run() and expect() it uses.

# Compressed as Debian keeps documents: gzip at its best (XFL 2), with
# neither the file's name nor a time stamp, so a rebuild gives the same bytes.
# Sets ${out} to the text inside.
function(gunzip file out)
  file(READ ${file} head LIMIT 10 HEX)
  string(SUBSTRING "${head}" 6 2 flags)
  string(SUBSTRING "${head}" 8 8 mtime)
  string(SUBSTRING "${head}" 16 2 xfl)
  get_filename_component(name ${file} NAME)
  expect("${name} is gzip at its best, without name or time stamp"
         head MATCHES "^1f8b08" AND flags STREQUAL "00" AND mtime STREQUAL "00000000" AND xfl STREQUAL "02")
  run(text gzip -dc ${file})
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(doc ${root}/usr/share/doc/akkuwerk)

# The changelog is the project's own file, one entry per version, the newest
# being the version built.
gunzip(${doc}/changelog.gz changelog)
file(READ ${SOURCE}/CHANGELOG source_changelog)
expect("changelog.gz holds the project's CHANGELOG" changelog STREQUAL source_changelog)
run(top dpkg-parsechangelog -l ${SOURCE}/CHANGELOG -S Version)
string(STRIP "${top}" top)
expect("the changelog's newest entry is version ${VERSION}" top STREQUAL VERSION)
run(all dpkg-parsechangelog -l ${SOURCE}/CHANGELOG --all -S Version)
string(REGEX REPLACE "[ \n]+" ";" versions "${all}")
list(REMOVE_ITEM versions "")
set(unique ${versions})
list(REMOVE_DUPLICATES unique)
expect("the changelog has one entry per version (${versions})" versions STREQUAL unique)

# The copyright file and the notices are those of the source tree (that they
# are what Debian's copyright files say is the notices test's part).
foreach(name copyright NOTICES)
  file(READ ${doc}/${name} packaged)
  file(READ ${SOURCE}/data/${name} source_text)
  expect("the package's ${name} is data/${name}" packaged STREQUAL source_text)
endforeach()
file(READ ${doc}/copyright copyright)
expect("the copyright file is machine-readable"
       copyright MATCHES "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n")
expect("the project's own files have no licence yet, and the file says so"
       copyright MATCHES "\nFiles: \\*\nCopyright: [^\n]*Akkuwerk[^\n]*\nLicense: no-licence-granted-yet\n"
       AND copyright MATCHES "\nLicense: no-licence-granted-yet\n No licence granted yet\\.")
file(READ ${doc}/NOTICES notices)
# Each part the browser build brings, with the licence it is under (the
# first named after its title).
foreach(part "SDL2 (Simple DirectMedia Layer)|zlib/libpng" "SDL2_ttf|zlib/libpng" "FreeType|FTL"
             "DejaVu Sans (font)|bitstream-vera")
  string(REPLACE "|" ";" part "${part}")
  list(GET part 0 title)
  list(GET part 1 licence)
  string(FIND "${notices}" "\n${title}\n" at)
  set(first "")
  if(at GREATER -1)
    string(SUBSTRING "${notices}" ${at} -1 rest)
    string(REGEX MATCH "\nLicence: ([^\n]+)\n\n +[^ \n]|\nLicence: ([^\n]+)\n\n[^ \n]" text "${rest}")
    set(first "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  endif()
  expect("NOTICES has ${title} under ${licence}, with its text" first STREQUAL licence)
endforeach()
expect("NOTICES carries the credit line the FreeType licence asks for"
       notices MATCHES "\nPortions of this software are copyright © 20[0-9][0-9] The FreeType\nProject \\(www\\.freetype\\.org\\)\\.  All rights reserved\\.\n")
expect("NOTICES keeps the Bitstream Vera trademark notice"
       notices MATCHES "\nBitstream Vera is a trademark of Bitstream, Inc\\.\n")

# The manual pages, English and German: the flags of --help, the files of the
# data folder and the script commands, as the README lists them.
run(help ${root}/usr/games/akkuwerk --help)
string(REGEX MATCHALL "\n  (-[-a-z]+)(, -[a-z])?" flag_lines "\n${help}")
set(flags)
foreach(line IN LISTS flag_lines)
  string(REGEX MATCHALL "-[-a-z]+" found "${line}")
  list(APPEND flags ${found})
endforeach()
expect("--help names flags to look for (${flags})" --data-dir IN_LIST flags AND --version IN_LIST flags)

file(READ ${SOURCE}/README.md readme)
string(REGEX MATCH "\n## Spielstand und Datenordner[^\n]*\n(.*)" section "${readme}")
string(REGEX REPLACE "\n## .*" "" section "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\n\\| `[^`]+` \\|" rows "${section}")
set(data_files)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\n\\| `([^`]+)` \\|$" "\\1" name "${row}")
  list(APPEND data_files ${name})
endforeach()
if(readme MATCHES "`fenster\\.ini`")
  list(APPEND data_files fenster.ini)
endif()
expect("the README's data folder table names files to look for (${data_files})"
       player.acc IN_LIST data_files AND akkuwerk.lock IN_LIST data_files)
string(REGEX MATCH "\nScript commands[^\n]*\n(.*)" section "${readme}")
string(REGEX REPLACE "\n\n[^|].*" "" section "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\n\\| `[a-z]+[ `]" rows "${section}")
set(commands)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\n\\| `([a-z]+).*" "\\1" name "${row}")
  list(APPEND commands ${name})
endforeach()
expect("the README's script table names commands to look for (${commands})" wait IN_LIST commands AND quit IN_LIST commands)

# In roff a minus is written \-.
function(roff text out)
  string(REPLACE "-" "\\\\-" text "${text}")
  string(REPLACE "." "\\." text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
foreach(page "man6|English|NAME;SYNOPSIS;DESCRIPTION;OPTIONS;FILES;ENVIRONMENT;EXIT STATUS"
             "de/man6|German|NAME;\\\\\\(:UBERSICHT;BESCHREIBUNG;OPTIONEN;DATEIEN;UMGEBUNG;R\\\\\\(:UCKGABEWERT")
  string(REPLACE "|" ";" page "${page}")
  list(POP_FRONT page dir language)
  gunzip(${root}/usr/share/man/${dir}/akkuwerk.6.gz man)
  expect("the ${language} page is akkuwerk(6) of version ${VERSION}"
         man MATCHES "\n\\.TH AKKUWERK 6 \"[0-9-]+\" \"Akkuwerk ${VERSION}\" ")
  foreach(heading IN LISTS page)
    expect("the ${language} page has the section ${heading}" man MATCHES "\n\\.SH \"?${heading}\"?\n")
  endforeach()
  foreach(flag IN LISTS flags)
    roff(${flag} flag_re)
    expect("the ${language} page explains ${flag}" man MATCHES "\n\\.(TP\n\\.)?B[IR]? ([^\n]* )?${flag_re}[ \n\"]")
  endforeach()
  foreach(name IN LISTS data_files)
    roff(${name} name_re)
    expect("the ${language} page names ${name} of the data folder" man MATCHES "\n\\.I[R]? ${name_re}[ ,\n]")
  endforeach()
  foreach(command IN LISTS commands)
    expect("the ${language} page names the script command ${command}" man MATCHES "\n\\.B[IR]? \"?${command}[ \"\n]")
  endforeach()
  expect("the ${language} page names the data folder" man MATCHES "~/\\.local/share/Akkuwerk/Akkuwerk/")
endforeach()

# lintian on the package: every error and warning fails the check, except
# the few allowed below, each by its tag, the exact place it names and why.
# An allowance that lintian no longer needs fails too, so none outlives its
# reason. Information tags are printed, not judged.

# tag | what lintian names (a regular expression over the rest of its line) | why
set(lintian_allowed
  "malformed-contact|^Maintainer Akkuwerk$|The project has no contact address yet, and none is made up: the \
field names the project and the description's last line says there is no address. Debian asks for one so that \
its archive and bug tracker can write to the maintainer, and a package built from the source tree goes to \
neither."
  "bogus-mail-host-in-debian-changelog|^Akkuwerk <> \\(for version [^)]+\\) \\[usr/share/doc/akkuwerk/changelog\\.gz:[0-9]+\\]$|\
The same missing address in the changelog's sign-off lines: the format asks for an address in angle brackets, \
and the brackets stay empty rather than hold a made-up one.")

function(check_lintian deb)
  find_program(LINTIAN lintian)
  if(NOT LINTIAN)
    expect("lintian is installed (scripts/install-deps.sh --tests)" FALSE)
    return()
  endif()
  # Judged here, so lintian's own exit code only tells whether it ran. As
  # root it says on standard error that it had rather not; its tags are on
  # standard output.
  execute_process(COMMAND ${LINTIAN} --fail-on none --display-info --tag-display-limit 0 --color never ${deb}
                  OUTPUT_VARIABLE said ERROR_VARIABLE err RESULT_VARIABLE status)
  message(STATUS "lintian (exit ${status}):\n${said}${err}")
  expect("lintian ran through" status EQUAL 0)

  string(REPLACE ";" "," lines "${said}") # a list's separator in CMake
  string(REPLACE "\n" ";" lines "${lines}")
  set(used)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([EW]): akkuwerk: ([a-z0-9.+-]+) ?(.*)$")
      continue()
    endif()
    set(level ${CMAKE_MATCH_1})
    set(tag ${CMAKE_MATCH_2})
    set(where "${CMAKE_MATCH_3}")
    set(allowed FALSE)
    foreach(entry IN LISTS lintian_allowed)
      string(REGEX MATCH "^([^|]+)\\|([^|]+)\\|" parts "${entry}")
      if(tag STREQUAL CMAKE_MATCH_1 AND where MATCHES "${CMAKE_MATCH_2}")
        set(allowed TRUE)
        list(APPEND used ${tag})
      endif()
    endforeach()
    expect("lintian's ${level} ${tag} ${where} is one of the allowed" allowed)
  endforeach()
  foreach(entry IN LISTS lintian_allowed)
    string(REGEX MATCH "^([^|]+)\\|" parts "${entry}")
    expect("the allowance of ${CMAKE_MATCH_1} is still needed" CMAKE_MATCH_1 IN_LIST used)
  endforeach()
endfunction()

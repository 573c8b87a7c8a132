# The Debian package built from this build tree (lintian included), and the
# program's own flags.
if(TARGET akkuwerk AND TARGET akkuwerk-shotcheck)
  add_test(NAME package_deb
    COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
            -DVERSION=${PROJECT_VERSION} -DSHOTCHECK=$<TARGET_FILE:akkuwerk-shotcheck> -DSOURCE=${CMAKE_SOURCE_DIR}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/package_deb -P ${CMAKE_CURRENT_SOURCE_DIR}/package/check_deb.cmake)
  set_tests_properties(package_deb PROPERTIES LABELS package TIMEOUT 300)

  add_test(NAME package_flags
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:akkuwerk> -DVERSION=${PROJECT_VERSION}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/package/check_flags.cmake)
  set_tests_properties(package_flags PROPERTIES LABELS package)
endif()

# The third-party notices and the copyright file, against Debian's texts.
add_test(NAME package_notices
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/package_notices
          -P ${CMAKE_CURRENT_SOURCE_DIR}/package/check_notices.cmake)
set_tests_properties(package_notices PROPERTIES LABELS package)

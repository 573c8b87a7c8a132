# The WebAssembly page in real browsers: Debian's Chromium headless over the
# DevTools protocol, and Firefox ESR. Each test serves the page itself from
# 127.0.0.1; the page is the one scripts/web.sh built in this checkout.
find_program(AKK_NODE node)
set(AKK_WEB_SITE ${CMAKE_SOURCE_DIR}/build/web/site CACHE PATH "The built web page the browser tests load")

# A file of tests/web run by node's test runner, with a work folder named after
# the test; further arguments are NAME=VALUE settings for it.
function(akk_web_test name file)
  add_test(NAME ${name}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/web/run.sh ${file} ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set_tests_properties(${name} PROPERTIES LABELS web TIMEOUT 300 PROCESSORS 2
    ENVIRONMENT "AKK_WEB_SITE=${AKK_WEB_SITE};${ARGN}")
endfunction()

if(AKK_NODE)
  # The harness on a small page of its own: server, WebGL without a GPU, touches, pictures.
  akk_web_test(web_harness harness.test.mjs)
  if(TARGET akkuwerk-save)
    set(save_tool AKK_SAVE_TOOL=$<TARGET_FILE:akkuwerk-save>)
    # A new player's first steps, a tap acting once, pinch and pan, by touch events.
    akk_web_test(web_touch touch.test.mjs ${save_tool})
    # The save in the browser: reload, browser restart, a second tab.
    akk_web_test(web_save save.test.mjs ${save_tool})
    # One tab at a time where the browser has no Web Locks: the tabs ask each other.
    akk_web_test(web_one_tab_without_locks tabs.test.mjs)
    # Firefox ESR without WebGL.
    akk_web_test(web_firefox firefox.test.mjs ${save_tool})
    if(AKK_BENCH)
      # Saves downloaded and loaded through the options panel, from the desktop too, and damaged ones.
      akk_web_test(web_transfer transfer.test.mjs ${save_tool} AKK_LATE_SAVE=$<TARGET_FILE:akkuwerk-late-save>)
    endif()
  endif()
  if(TARGET akkuwerk)
    # The page's pictures against the desktop window's of the same script.
    akk_web_test(web_matches_desktop desktop.test.mjs AKK_GAME=$<TARGET_FILE:akkuwerk>)
  endif()
endif()

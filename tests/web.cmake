# The WebAssembly page in real browsers: Debian's Chromium headless over the
# DevTools protocol, and Firefox ESR. Each test serves the page itself from
# 127.0.0.1; the page is the one scripts/web.sh built in this checkout.
find_program(AKK_NODE node)
set(AKK_WEB_SITE ${CMAKE_SOURCE_DIR}/build/web/site CACHE PATH "The built web page the browser tests load")

# A file of tests/web run by node's test runner, with a work folder named after the test.
function(akk_web_test name file)
  add_test(NAME ${name}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/web/run.sh ${file} ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set_tests_properties(${name} PROPERTIES LABELS web TIMEOUT 300 PROCESSORS 2
    ENVIRONMENT "AKK_WEB_SITE=${AKK_WEB_SITE};${ARGN}")
endfunction()

if(AKK_NODE)
  # The harness on a small page of its own: server, WebGL without a GPU, touches, pictures.
  akk_web_test(web_harness harness.test.mjs)
endif()

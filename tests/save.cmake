# CTest entries of the save file: the inspector on the reference vectors, a
# short fuzz run, the .NET peer reading the game's saves.
set(AKK_SAVE_VECTORS ${CMAKE_SOURCE_DIR}/../shared/nrbf-vectors)

foreach(vector empty sample)
  add_test(NAME save_tool_dump_${vector}
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:akkuwerk-save> -DIN=${AKK_SAVE_VECTORS}/${vector}.acc
            -DEXPECTED=${AKK_SAVE_VECTORS}/${vector}.dump.txt -DOUT=${CMAKE_CURRENT_BINARY_DIR}/save_tool_${vector}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/peer/tool_check.cmake)
endforeach()

add_test(NAME save_tool_rejects_garbage
  COMMAND sh -c "printf 'not a save' > garbage.acc && ! $<TARGET_FILE:akkuwerk-save> dump garbage.acc 2> err.txt && test $(wc -l < err.txt) -eq 1"
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

# libFuzzer lives in a separate clang build; the test command passes its folder.
if(AKK_FUZZ_DIR)
  add_test(NAME save_fuzz_short
    COMMAND sh -c "rm -rf corpus && mkdir corpus && cp ${AKK_SAVE_VECTORS}/*.acc corpus/ && ${AKK_FUZZ_DIR}/save_reader_fuzz -max_total_time=20 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 corpus"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(save_fuzz_short PROPERTIES TIMEOUT 120 LABELS fuzz)
else()
  add_test(NAME save_fuzz_short COMMAND sh -c "echo 'no fuzz build given (AKK_FUZZ_DIR)'; exit 77")
  set_tests_properties(save_fuzz_short PROPERTIES SKIP_RETURN_CODE 77)
endif()

add_test(NAME save_peer_dotnet
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/peer/run_peer.sh $<TARGET_FILE:akkuwerk-save>
          ${CMAKE_CURRENT_SOURCE_DIR}/peer ${CMAKE_CURRENT_BINARY_DIR}/peer ${AKK_SAVE_VECTORS})
set_tests_properties(save_peer_dotnet PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)

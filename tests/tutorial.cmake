# The guided introduction in the real window: from the welcome to the first coin.
if(TARGET akkuwerk AND TARGET akkuwerk-shotcheck)
  add_test(NAME gui_window_tutorial
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/gui/run_tutorial.sh $<TARGET_FILE:akkuwerk>
            $<TARGET_FILE:akkuwerk-shotcheck> $<TARGET_FILE:akkuwerk-save> ${CMAKE_CURRENT_BINARY_DIR}/gui_tutorial)
  set_tests_properties(gui_window_tutorial PROPERTIES LABELS gui TIMEOUT 300)
endif()

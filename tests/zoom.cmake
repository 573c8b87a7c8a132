# The factory hall zoomed, panned and reset in the real window under Xvfb.
if(TARGET akkuwerk AND TARGET akkuwerk-shotcheck)
  add_test(NAME gui_window_zoom
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/gui/run_zoom.sh $<TARGET_FILE:akkuwerk>
            $<TARGET_FILE:akkuwerk-shotcheck> $<TARGET_FILE:akkuwerk-save> ${CMAKE_CURRENT_BINARY_DIR}/gui_zoom)
  set_tests_properties(gui_window_zoom PROPERTIES LABELS gui TIMEOUT 300)

  # The real mouse through the X server against the script's own commands.
  add_test(NAME gui_window_mouse
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/gui/run_mouse.sh $<TARGET_FILE:akkuwerk>
            $<TARGET_FILE:akkuwerk-shotcheck> ${CMAKE_CURRENT_BINARY_DIR}/gui_mouse)
  set_tests_properties(gui_window_mouse PROPERTIES LABELS gui TIMEOUT 300)

  # A gesture with too few arguments stops before any window opens.
  add_test(NAME gui_script_bad_pinch
    COMMAND sh -c "printf 'pinch 1 2 3 4\\n' > bad_pinch.txt && $<TARGET_FILE:akkuwerk> --script bad_pinch.txt 2> err_pinch.txt; s=$?; cat err_pinch.txt; test $s -eq 2 && grep -q 'Zeile 1: \"pinch\" braucht' err_pinch.txt"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(gui_script_bad_pinch PROPERTIES LABELS gui)
endif()

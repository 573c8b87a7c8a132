# The factory hall zoomed, panned and reset in the real window under Xvfb.
if(TARGET akkuwerk AND TARGET akkuwerk-shotcheck)
  akk_window_test(gui_window_zoom run_zoom.sh $<TARGET_FILE:akkuwerk-save>)
  # The real mouse through the X server against the script's own commands.
  akk_window_test(gui_window_mouse run_mouse.sh)

  # A gesture with too few arguments stops before any window opens.
  add_test(NAME gui_script_bad_pinch
    COMMAND sh -c "printf 'pinch 1 2 3 4\\n' > bad_pinch.txt && $<TARGET_FILE:akkuwerk> --script bad_pinch.txt 2> err_pinch.txt; s=$?; cat err_pinch.txt; test $s -eq 2 && grep -q 'Zeile 1: \"pinch\" braucht' err_pinch.txt"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(gui_script_bad_pinch PROPERTIES LABELS gui)
endif()

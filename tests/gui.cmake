# The real game window under Xvfb, and the command line's refusals.
if(TARGET akkuwerk AND TARGET akkuwerk-shotcheck)
  akk_window_test(gui_window_play run_gui.sh $<TARGET_FILE:akkuwerk-save>)

  # Frames drawn only where they changed show what frames drawn in full show,
  # and a window resized from outside is drawn anew at once.
  akk_window_test(gui_window_redraw run_redraw.sh $<TARGET_FILE:akkuwerk_tests>)

  # The renderer the game takes by itself where OpenGL draws on the processor,
  # remembered between starts, and a wrong remembered answer.
  akk_window_test(gui_window_renderer_choice run_choice.sh)

  # What answers the player in the window, and the window's state between starts.
  akk_window_test(gui_window_feedback run_feedback.sh)

  # A remembered window place that no display has puts the window back on the screen.
  add_test(NAME gui_window_place
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/gui/run_place.sh $<TARGET_FILE:akkuwerk> ${CMAKE_CURRENT_BINARY_DIR}/gui_place)
  set_tests_properties(gui_window_place PROPERTIES LABELS gui TIMEOUT 300)

  # One game at a time on a data folder: a second start stops and says why.
  add_test(NAME gui_second_game_on_one_folder
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/gui/run_second.sh $<TARGET_FILE:akkuwerk> ${CMAKE_CURRENT_BINARY_DIR}/gui_second)
  set_tests_properties(gui_second_game_on_one_folder PROPERTIES LABELS gui TIMEOUT 300)

  # A data folder that cannot be made, and one whose lock file cannot be opened.
  add_test(NAME gui_data_folder_trouble
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/gui/run_folder.sh $<TARGET_FILE:akkuwerk> ${CMAKE_CURRENT_BINARY_DIR}/gui_folder)
  set_tests_properties(gui_data_folder_trouble PROPERTIES LABELS gui TIMEOUT 300)

  # A script with an unknown command stops before any window opens, with exit code 2.
  add_test(NAME gui_script_unknown_command
    COMMAND sh -c "printf 'wait 1\\njump 3 4\\n' > bad.txt && $<TARGET_FILE:akkuwerk> --script bad.txt 2> err_script.txt; s=$?; cat err_script.txt; test $s -eq 2 && grep -q 'Zeile 2: unbekannter Befehl \"jump\"' err_script.txt"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # Without a display: a clear message and exit code 1, never an invisible window.
  add_test(NAME gui_no_display
    COMMAND sh -c "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $<TARGET_FILE:akkuwerk> --data-dir nodisplay 2> err_nodisplay.txt; s=$?; cat err_nodisplay.txt; test $s -eq 1 && grep -q 'kein Bildschirm' err_nodisplay.txt"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  add_test(NAME gui_refuses_offscreen_driver
    COMMAND sh -c "SDL_VIDEODRIVER=offscreen $<TARGET_FILE:akkuwerk> --data-dir offscreen 2> err_offscreen.txt; s=$?; cat err_offscreen.txt; test $s -eq 1 && grep -q 'offscreen' err_offscreen.txt"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(gui_script_unknown_command gui_no_display gui_refuses_offscreen_driver PROPERTIES LABELS gui)
endif()

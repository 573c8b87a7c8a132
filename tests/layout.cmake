# The layout of every panel in the real window, with both renderers: the busy
# late game (six running contracts, every module, a notice coming up), a new
# game and the main menu.
if(TARGET akkuwerk AND TARGET akkuwerk-shotcheck)
  file(GLOB layout_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/layout/*.txt)
  foreach(script ${layout_scripts})
    get_filename_component(name ${script} NAME_WE)
    foreach(driver software opengl)
      add_test(NAME gui_layout_${name}_${driver}
        COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/gui/run_layout.sh $<TARGET_FILE:akkuwerk>
                $<TARGET_FILE:akkuwerk-shotcheck> $<TARGET_FILE:akkuwerk_tests>
                ${CMAKE_CURRENT_BINARY_DIR}/gui_layout/${name}_${driver} ${driver} ${name})
      set_tests_properties(gui_layout_${name}_${driver} PROPERTIES LABELS gui TIMEOUT 300)
    endforeach()
  endforeach()

  # Debug lines reach standard error only with --verbose.
  add_test(NAME gui_debug_lines_with_verbose
    COMMAND sh -c "rm -rf verbose && mkdir verbose && SDL_RENDER_DRIVER=software xvfb-run -a -s '-screen 0 1920x1080x24' $<TARGET_FILE:akkuwerk> --verbose --data-dir verbose --script ${CMAKE_CURRENT_SOURCE_DIR}/gui/play.txt 2> err_verbose.txt; s=$?; test $s -eq 0 && grep -q '^\\[akkuwerk\\] MaschineType: Maschine1' err_verbose.txt"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(gui_debug_lines_with_verbose PROPERTIES LABELS gui TIMEOUT 300)
endif()

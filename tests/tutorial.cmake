# The guided introduction in the real window: from the welcome to the first coin.
if(TARGET akkuwerk AND TARGET akkuwerk-shotcheck)
  akk_window_test(gui_window_tutorial run_tutorial.sh $<TARGET_FILE:akkuwerk-save>)
endif()

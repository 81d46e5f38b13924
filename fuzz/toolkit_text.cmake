gc_add_fuzz(fuzz_toolkit_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/toolkit_text.cpp DEPS toolkit)

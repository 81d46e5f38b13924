gc_add_bench(toolkit_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/toolkit_text.cpp DEPS toolkit)

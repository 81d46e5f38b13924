gc_add_bench(script_calls SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_calls.cpp DEPS script)

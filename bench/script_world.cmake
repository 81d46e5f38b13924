gc_add_bench(script_world SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_world.cpp DEPS script)

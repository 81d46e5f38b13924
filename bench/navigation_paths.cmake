gc_add_bench(navigation_paths SOURCES ${CMAKE_CURRENT_LIST_DIR}/navigation_paths.cpp DEPS engine)

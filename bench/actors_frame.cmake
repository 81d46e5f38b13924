gc_add_bench(actors_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/actors_frame.cpp DEPS actor combat control)

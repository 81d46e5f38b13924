gc_add_fuzz(fuzz_splits SOURCES ${CMAKE_CURRENT_LIST_DIR}/splits.cpp DEPS foundation)

gc_add_fuzz(fuzz_tables SOURCES ${CMAKE_CURRENT_LIST_DIR}/tables.cpp DEPS data)

gc_add_fuzz(fuzz_file_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_list.cpp DEPS boot)

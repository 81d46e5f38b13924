gc_add_fuzz(fuzz_server_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/server_list.cpp DEPS boot)

gc_add_fuzz(fuzz_my_servers SOURCES ${CMAKE_CURRENT_LIST_DIR}/my_servers.cpp DEPS boot)

gc_add_fuzz(fuzz_server_messages SOURCES ${CMAKE_CURRENT_LIST_DIR}/server_messages.cpp DEPS net)

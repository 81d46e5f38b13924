gc_add_fuzz(fuzz_messages SOURCES ${CMAKE_CURRENT_LIST_DIR}/messages.cpp DEPS net)

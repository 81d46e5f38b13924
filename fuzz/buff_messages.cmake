gc_add_fuzz(fuzz_buff_messages SOURCES ${CMAKE_CURRENT_LIST_DIR}/buff_messages.cpp DEPS combat)

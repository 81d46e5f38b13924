gc_add_fuzz(fuzz_chat_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/chat_text.cpp DEPS script)

gc_add_fuzz(fuzz_world_messages SOURCES ${CMAKE_CURRENT_LIST_DIR}/world_messages.cpp DEPS boot)

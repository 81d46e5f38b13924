gc_add_fuzz(fuzz_sdk_listener SOURCES ${CMAKE_CURRENT_LIST_DIR}/sdk_listener.cpp DEPS boot)

gc_add_fuzz(fuzz_sdk_config SOURCES ${CMAKE_CURRENT_LIST_DIR}/sdk_config.cpp DEPS boot)

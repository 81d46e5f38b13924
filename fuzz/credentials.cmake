gc_add_fuzz(fuzz_credentials SOURCES ${CMAKE_CURRENT_LIST_DIR}/credentials.cpp DEPS engine)

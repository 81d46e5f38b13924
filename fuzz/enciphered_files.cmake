gc_add_fuzz(fuzz_enciphered_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/enciphered_files.cpp DEPS boot)

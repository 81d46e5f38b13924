gc_add_fuzz(fuzz_body_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/body_reader.cpp DEPS net)

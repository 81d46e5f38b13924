gc_add_fuzz(fuzz_frame_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_reader.cpp DEPS net)

gc_add_fuzz(fuzz_template_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/template_reader.cpp DEPS engine)

gc_add_fuzz(fuzz_image_header SOURCES ${CMAKE_CURRENT_LIST_DIR}/image_header.cpp DEPS engine)

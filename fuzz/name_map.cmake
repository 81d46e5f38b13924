gc_add_fuzz(fuzz_name_map SOURCES ${CMAKE_CURRENT_LIST_DIR}/name_map.cpp DEPS res)

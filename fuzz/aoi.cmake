gc_add_fuzz(fuzz_aoi SOURCES ${CMAKE_CURRENT_LIST_DIR}/aoi.cpp DEPS net)

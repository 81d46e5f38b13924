gc_add_fuzz(fuzz_scene_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_reader.cpp DEPS engine)

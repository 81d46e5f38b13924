gc_add_fuzz(fuzz_scene_lighting SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_lighting.cpp DEPS scene)

gc_add_fuzz(fuzz_effect_resource SOURCES ${CMAKE_CURRENT_LIST_DIR}/effect_resource.cpp DEPS fx)

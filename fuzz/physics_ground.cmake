gc_add_fuzz(fuzz_physics_ground SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics_ground.cpp DEPS engine)

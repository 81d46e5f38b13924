gc_add_bench(physics_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics_frame.cpp DEPS engine)

gc_add_bench(engine_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_frame.cpp DEPS engine)

gc_add_fuzz(fuzz_actor_bhv SOURCES ${CMAKE_CURRENT_LIST_DIR}/actor_bhv.cpp DEPS actor)

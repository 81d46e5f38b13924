gc_add_bench(foundation_events SOURCES ${CMAKE_CURRENT_LIST_DIR}/foundation_events.cpp
             DEPS foundation actor)

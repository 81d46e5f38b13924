gc_add_fuzz(fuzz_preferences SOURCES ${CMAKE_CURRENT_LIST_DIR}/preferences.cpp DEPS engine)

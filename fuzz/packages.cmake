gc_add_fuzz(fuzz_packages SOURCES ${CMAKE_CURRENT_LIST_DIR}/packages.cpp DEPS engine)

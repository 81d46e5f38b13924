gc_add_bench(packages SOURCES ${CMAKE_CURRENT_LIST_DIR}/packages.cpp DEPS engine)

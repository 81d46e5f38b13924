gc_add_fuzz(fuzz_navmesh SOURCES ${CMAKE_CURRENT_LIST_DIR}/navmesh.cpp DEPS engine)

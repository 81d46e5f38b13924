gc_add_bench(aoi_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/aoi_frame.cpp DEPS actor combat control)
target_include_directories(aoi_frame PRIVATE ${PROJECT_SOURCE_DIR}/tests/net)

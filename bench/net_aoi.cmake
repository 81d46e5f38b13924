gc_add_bench(net_aoi SOURCES ${CMAKE_CURRENT_LIST_DIR}/net_aoi.cpp DEPS net)
target_include_directories(net_aoi PRIVATE ${PROJECT_SOURCE_DIR}/tests/net)

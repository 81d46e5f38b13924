gc_add_bench(net_loopback SOURCES ${CMAKE_CURRENT_LIST_DIR}/net_loopback.cpp DEPS net game_peer)
target_include_directories(net_loopback PRIVATE ${PROJECT_SOURCE_DIR}/tests)

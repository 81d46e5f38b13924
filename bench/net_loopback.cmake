# Builds the local game server's sources in, since the release preset leaves tests/ out.
gc_add_bench(net_loopback SOURCES ${CMAKE_CURRENT_LIST_DIR}/net_loopback.cpp
             ${PROJECT_SOURCE_DIR}/tests/peer/GameServer.cpp
             ${PROJECT_SOURCE_DIR}/tests/peer/GameScenario.cpp DEPS net nlohmann_json::nlohmann_json
             Threads::Threads)
target_include_directories(net_loopback PRIVATE ${PROJECT_SOURCE_DIR}/tests)

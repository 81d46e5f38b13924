# The local game server the network tests and tools/run connect to.
add_library(game_peer STATIC ${CMAKE_CURRENT_LIST_DIR}/GameServer.cpp
            ${CMAKE_CURRENT_LIST_DIR}/GameScenario.cpp)
target_include_directories(game_peer PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(game_peer PUBLIC gc_options net nlohmann_json::nlohmann_json Threads::Threads)
add_executable(game_peer_server ${CMAKE_CURRENT_LIST_DIR}/GameServerMain.cpp)
target_link_libraries(game_peer_server PRIVATE game_peer)

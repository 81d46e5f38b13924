# Every server of the way into the game at once, as a library for the tests and as the
# program tools/run starts.
add_library(peers STATIC ${CMAKE_CURRENT_LIST_DIR}/Peers.cpp)
target_link_libraries(peers PUBLIC game_peer login_peer resource_peer web_peer nlohmann_json::nlohmann_json)
add_executable(game_peers ${CMAKE_CURRENT_LIST_DIR}/PeersMain.cpp)
target_link_libraries(game_peers PRIVATE peers)

# The login service (authentication and the my-servers query) over HTTPS.
add_library(login_peer STATIC ${CMAKE_CURRENT_LIST_DIR}/LoginServicePeer.cpp)
target_link_libraries(login_peer PUBLIC web_peer nlohmann_json::nlohmann_json)

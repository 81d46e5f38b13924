# The local resource server the update tests fetch file lists and packages from; built on the
# package server (PackageServer.cmake, included before it in name order).
add_library(resource_peer STATIC ${CMAKE_CURRENT_LIST_DIR}/ResourceServer.cpp)
target_include_directories(resource_peer PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(resource_peer PUBLIC package_peer engine)

# The local package server the download tests fetch from.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(package_peer STATIC ${CMAKE_CURRENT_LIST_DIR}/PackageServer.cpp)
target_include_directories(package_peer PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(package_peer PUBLIC gc_options Threads::Threads PkgConfig::HTTPLIB)

# The local web-service peer the HTTP request tests run against, with a test certificate
# authority for its HTTPS form.
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
add_library(web_peer STATIC ${CMAKE_CURRENT_LIST_DIR}/WebServicePeer.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TestAuthority.cpp)
target_include_directories(web_peer PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(web_peer PUBLIC gc_options Threads::Threads PkgConfig::HTTPLIB)

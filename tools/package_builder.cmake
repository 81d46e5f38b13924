# The package builder: turns a content source tree into packages and their manifest.
add_executable(gc_package_builder ${CMAKE_CURRENT_LIST_DIR}/package_builder/main.cpp)
target_link_libraries(gc_package_builder PRIVATE engine gc_options CLI11::CLI11
                      nlohmann_json::nlohmann_json fmt::fmt)
include(${CMAKE_CURRENT_LIST_DIR}/package_builder/BuildPackages.cmake)

# The sample game content, built at build time into <build>/content/packages.
if(EXISTS ${PROJECT_SOURCE_DIR}/content/packages.json)
  gc_build_packages(content_packages SOURCE ${PROJECT_SOURCE_DIR}/content/packages.json
                    OUT ${PROJECT_BINARY_DIR}/content/packages)
endif()

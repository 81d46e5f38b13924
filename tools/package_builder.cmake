# The package builder: turns a content source tree into packages and their manifest.
add_executable(gc_package_builder ${CMAKE_CURRENT_LIST_DIR}/package_builder/main.cpp)
target_link_libraries(gc_package_builder PRIVATE engine foundation data gc_options gc_skill_writer
                      CLI11::CLI11 nlohmann_json::nlohmann_json fmt::fmt)
include(${CMAKE_CURRENT_LIST_DIR}/package_builder/BuildPackages.cmake)

# The application's package set in <build>/content/packages is built in tables.cmake, since
# it takes the tables package too.

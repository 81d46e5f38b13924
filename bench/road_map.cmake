gc_add_bench(road_map SOURCES ${CMAKE_CURRENT_LIST_DIR}/road_map.cpp DEPS actor combat control script)
target_include_directories(road_map PRIVATE ${PROJECT_SOURCE_DIR}/tests/net)
# The forest, its tables, skills and effects come from the application's built sample packages.
target_compile_definitions(road_map PRIVATE
                           GC_CONTENT_PACKAGES="${PROJECT_BINARY_DIR}/content/packages")
add_dependencies(road_map content_packages)

gc_add_bench(scene_environment SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_environment.cpp DEPS scene)
# The town, its tables and its lighting come from the application's built sample packages.
target_compile_definitions(scene_environment PRIVATE
                           GC_CONTENT_PACKAGES="${PROJECT_BINARY_DIR}/content/packages")
add_dependencies(scene_environment content_packages)

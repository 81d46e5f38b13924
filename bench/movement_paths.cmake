gc_add_bench(movement_paths SOURCES ${CMAKE_CURRENT_LIST_DIR}/movement_paths.cpp DEPS actor control)
# The town comes from the application's built sample packages.
target_compile_definitions(movement_paths PRIVATE
                           GC_CONTENT_PACKAGES="${PROJECT_BINARY_DIR}/content/packages")
add_dependencies(movement_paths content_packages)

gc_add_bench(scene_switch SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_switch.cpp
             DEPS actor combat control)
# The town and the forest come from the application's built sample packages.
target_compile_definitions(scene_switch PRIVATE
                           GC_CONTENT_PACKAGES="${PROJECT_BINARY_DIR}/content/packages")
add_dependencies(scene_switch content_packages)

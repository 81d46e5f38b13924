gc_add_bench(ui_views SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_views.cpp DEPS ui)
# The login UI root comes from the application's built sample packages (tools/tables.cmake).
target_compile_definitions(ui_views PRIVATE
                           GC_CONTENT_PACKAGES="${PROJECT_BINARY_DIR}/content/packages")
add_dependencies(ui_views content_packages)

gc_add_bench(ai_think SOURCES ${CMAKE_CURRENT_LIST_DIR}/ai_think.cpp DEPS actor combat control)
# The town comes from the application's built sample packages.
target_compile_definitions(ai_think PRIVATE
                           GC_CONTENT_PACKAGES="${PROJECT_BINARY_DIR}/content/packages")
add_dependencies(ai_think content_packages)

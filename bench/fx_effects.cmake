gc_add_bench(fx_effects SOURCES ${CMAKE_CURRENT_LIST_DIR}/fx_effects.cpp DEPS fx)
# The sparks come from the application's built sample packages (tools/tables.cmake).
target_compile_definitions(fx_effects PRIVATE
                           GC_CONTENT_PACKAGES="${PROJECT_BINARY_DIR}/content/packages")
add_dependencies(fx_effects content_packages)

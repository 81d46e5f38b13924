gc_add_bench(aoi_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/aoi_frame.cpp DEPS actor combat control)
target_include_directories(aoi_frame PRIVATE ${PROJECT_SOURCE_DIR}/tests/net)
# The manifest, the tables and the actors' models come from the application's built sample
# packages.
target_compile_definitions(aoi_frame PRIVATE
                           GC_CONTENT_PACKAGES="${PROJECT_BINARY_DIR}/content/packages")
add_dependencies(aoi_frame content_packages)

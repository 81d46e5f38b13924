# The scene layout tool: writes the server's and the client's texts of the scene layouts in
# packages of the engine's scene format (docs/scene_layout.md).
add_executable(gc_scene_layout ${CMAKE_CURRENT_LIST_DIR}/scene_layout/main.cpp)
target_link_libraries(gc_scene_layout PRIVATE scene engine gc_options CLI11::CLI11 fmt::fmt)

# Run on the layout fixture of the scene tests, its output must be the golden files.
if(GC_BUILD_TESTS AND TARGET scene_layout_fixture)
  add_test(NAME scene_layout_tool
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:gc_scene_layout>
                   -DPACKAGE=${PROJECT_BINARY_DIR}/tests/scene/layout_packages/layouts!sample!scene
                   -DOUT=${PROJECT_BINARY_DIR}/tests/scene/layout_tool_out
                   -DGOLDEN=${PROJECT_SOURCE_DIR}/tests/scene/SceneEditor/golden
                   -P ${CMAKE_CURRENT_LIST_DIR}/scene_layout/check.cmake)
endif()

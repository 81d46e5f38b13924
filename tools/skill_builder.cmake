# The skill file writer (docs/skill_file.md): the package builder writes the client's
# "skill_cfg" from its source form with it, the tests and benchmarks write their skill files
# with it, and gc_skill_builder writes one file from the command line.
add_library(gc_skill_writer STATIC ${CMAKE_CURRENT_LIST_DIR}/skill_builder/SkillFileWriter.cpp)
target_include_directories(gc_skill_writer PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(gc_skill_writer PUBLIC gc_options nlohmann_json::nlohmann_json
                      PRIVATE fmt::fmt)

add_executable(gc_skill_builder ${CMAKE_CURRENT_LIST_DIR}/skill_builder/main.cpp)
target_link_libraries(gc_skill_builder PRIVATE gc_skill_writer CLI11::CLI11)

gc_add_bench(skill_timeline SOURCES ${CMAKE_CURRENT_LIST_DIR}/skill_timeline.cpp
             DEPS actor combat control gc_skill_writer)
target_compile_definitions(skill_timeline PRIVATE GC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

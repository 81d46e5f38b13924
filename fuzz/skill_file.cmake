gc_add_fuzz(fuzz_skill_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/skill_file.cpp DEPS combat)

gc_add_bench(combat_mesh SOURCES ${CMAKE_CURRENT_LIST_DIR}/combat_mesh.cpp DEPS combat)

gc_add_bench(ui_lists SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_lists.cpp DEPS ui)

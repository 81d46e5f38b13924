gc_add_bench(hit_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/hit_tests.cpp DEPS combat)

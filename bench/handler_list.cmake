gc_add_bench(handler_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/handler_list.cpp DEPS foundation)

gc_add_bench(tables_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/tables_load.cpp DEPS data
             PkgConfig::NETTLE)
target_compile_definitions(tables_load PRIVATE GC_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

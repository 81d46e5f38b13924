gc_add_bench(resource_check SOURCES ${CMAKE_CURRENT_LIST_DIR}/resource_check.cpp DEPS boot PkgConfig::NETTLE)

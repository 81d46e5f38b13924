gc_add_bench(net_frames SOURCES ${CMAKE_CURRENT_LIST_DIR}/net_frames.cpp DEPS net PkgConfig::LIBDEFLATE)

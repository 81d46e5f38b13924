gc_add_bench(net_frames SOURCES ${CMAKE_CURRENT_LIST_DIR}/net_frames.cpp DEPS net PkgConfig::LIBDEFLATE)
# The handler that reads every body spends the 1 KiB frames' time in one short loop: on a
# 32-byte boundary it never straddles a fetch block, wherever the code before it ends.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/net_frames.cpp PROPERTIES
  COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU>:-falign-loops=32>")

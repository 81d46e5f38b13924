gc_add_fuzz(fuzz_protobuf SOURCES ${CMAKE_CURRENT_LIST_DIR}/protobuf.cpp DEPS script)

gc_add_fuzz(fuzz_auth_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/auth_reply.cpp DEPS boot)

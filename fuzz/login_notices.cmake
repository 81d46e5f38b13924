gc_add_fuzz(fuzz_login_notices SOURCES ${CMAKE_CURRENT_LIST_DIR}/login_notices.cpp DEPS boot)

gc_add_fuzz(fuzz_web_notices SOURCES ${CMAKE_CURRENT_LIST_DIR}/web_notices.cpp DEPS net)

gc_add_fuzz(fuzz_table_cipher SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_cipher.cpp DEPS data
            PkgConfig::NETTLE)

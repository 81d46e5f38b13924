gc_add_fuzz(fuzz_scene_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_layout.cpp
            DEPS scene engine PkgConfig::LUAJIT nlohmann_json::nlohmann_json)

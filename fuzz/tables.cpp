// The deciphered table text reader: any text must read without fault into rows whose key
// field agrees with the key they are stored under.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/tpl/CTplLearnSkill.h"
#include "data/tpl/CTplMonster.h"
#include "data/tpl/CTplSceneData.h"
#include "data/tpl/CTplSceneLightingDetail.h"
#include "data/tpl/CTplSound.h"
#include "data/tpl/TableCatalog.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    // Readers of every field kind: 32- and 64-bit integers, floats, text, and both kinds of
    // two-level key.
    data::CTplSound().InitData(text);
    data::CTplMonster().InitData(text);
    data::CTplSceneData().InitData(text);
    data::CTplLearnSkill().InitData(text);
    data::CTplSceneLightingDetail().InitData(text);

    for (const auto& [key, row] : data::CTplSound::mDictData)
        if (row->id != key) __builtin_trap();
    for (const auto& [key, row] : data::CTplMonster::mDictData)
        if (row->id != key) __builtin_trap();
    for (const auto& [key, row] : data::CTplSceneData::mDictData)
        if (row->id != key) __builtin_trap();
    for (const auto& [prof, skills] : data::CTplLearnSkill::mDictData)
        for (const auto& [id, row] : skills)
            if (row->prof != prof || row->id != id) __builtin_trap();
    for (const auto& [id, lights] : data::CTplSceneLightingDetail::mDictData)
        for (const auto& [res, row] : lights)
            if (row->id != id || row->res != res) __builtin_trap();
    data::ClearAllTables();
    return 0;
}

// Unpacks arbitrary area-of-interest message bodies. With symbols of every width registered
// (and one without a value type, one against the catalogue's type), a body may fail only
// with WireReadError. Whatever was read keeps the message's shapes: a present list, state set
// or buff list is never empty and holds at most 255 entries; a body read to its end (or up
// to a property block it cannot read, whose list is then dropped) has a dictionary for every
// entry that carries properties.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "engine/Log.h"
#include "foundation/QVPropertySymbolContext.h"
#include "foundation/TransformHelper.h"
#include "foundation/TransformUtils.h"
#include "net/G2C_Scene_AOI.h"
#include "net/WireReadError.h"

namespace {

template <class List>
void checkList(const List* list) {
    if (list && (list->empty() || list->size() > 255)) std::abort();
}

template <class List>
void checkDetails(const List* list, bool complete) {
    checkList(list);
    if (!list) return;
    for (const auto& e : *list) {
        if (complete && !e.pd) std::abort();
        if (e.stateList && (e.stateList->empty() || e.stateList->size() > 255)) std::abort();
        if (e.buffList) {
            if (e.buffList->empty() || e.buffList->size() > 255) std::abort();
            for (const auto& b : *e.buffList) {
                if (complete && !b.specialpd) std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    using foundation::QVPropertySymbolContext;
    QVPropertySymbolContext::AddPropertySymbol(1163, "gender", "int8", "", "");
    QVPropertySymbolContext::AddPropertySymbol(1019, "namecolor", "int16", "", "");
    QVPropertySymbolContext::AddPropertySymbol(1161, "level", "int32", "", "");
    QVPropertySymbolContext::AddPropertySymbol(156, "hp", "int64", "", "");
    QVPropertySymbolContext::AddPropertySymbol(157, "hp_crt", "int32", "", "");  // not the type
    QVPropertySymbolContext::AddPropertySymbol(1123, "positionx", "float32", "", "");
    QVPropertySymbolContext::AddPropertySymbol(3000, "name", "string", "", "");
    QVPropertySymbolContext::AddPropertySymbol(1183, "unionname", "string", "", "");
    QVPropertySymbolContext::AddPropertySymbol(700, "odd", "Int32", "", "");
    foundation::TransformHelper::Implement(std::make_shared<foundation::TransformUtilsImplement>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    net::G2C_Scene_AOI message;
    bool complete = true;
    try {
        message.unpackFormBuffer(std::span<const std::uint8_t>(data, size));
    } catch (const net::WireReadError&) {
        complete = false;  // a body that cannot be read to its end: the message is not offered
    }
    checkList(message.RemoveList());
    checkList(message.DeathList());
    checkDetails(message.PlayerList(), complete);
    checkDetails(message.MonsterList(), complete);
    checkList(message.LootList());
    checkList(message.PluckList());
    checkList(message.MoveToList());
    checkList(message.MoveStopList());
    checkList(message.JumpList());
    checkDetails(message.OtherSpriteList(), complete);
    checkDetails(message.PropertyChangeList(), complete);
    return 0;
}

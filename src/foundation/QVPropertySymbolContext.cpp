/*
 * Keeps the run's property symbols in three tables that change together: by id, by key, and as an
 * index of plain pointers. Both ways of adding a symbol end in the overload that takes a shared
 * pointer, which writes all three, while lookups only read. The index owns nothing, so its
 * pointers hold only as long as the id table keeps the symbols.
 */
#include "foundation/QVPropertySymbolContext.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/PerRun.h"

namespace foundation {

namespace {

// With the transparent std::equal_to<>, lets find take a string_view without building a
// std::string.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

struct Tables {
    std::unordered_map<std::int16_t, std::shared_ptr<QVPropertySymbol>> idToSymbolDict;
    std::unordered_map<std::string, std::shared_ptr<QVPropertySymbol>, KeyHash, std::equal_to<>>
        keyToSymbolDict;
    // The id table again, as plain pointers.
    PropertySymbolIndex index;
};

// One pair of tables per run (a fresh runtime starts empty).
Tables& tables() {
    return engine::perRun<Tables>();
}

}  // namespace

void QVPropertySymbolContext::AddPropertySymbol(std::int16_t id, PropertyText key,
                                                PropertyText typeName, PropertyText name,
                                                PropertyText description) {
    auto& byId = tables().idToSymbolDict;
    // A missing type name on either side counts as different, so such a symbol is replaced even
    // when both are missing.
    if (const auto it = byId.find(id); it != byId.end()) {
        const PropertyText& stored = it->second->StringType();
        if (stored && typeName && *stored == *typeName) return;
    }
    auto symbol = std::make_shared<QVPropertySymbol>();
    symbol->SetId(id);
    symbol->SetKey(std::move(key));
    symbol->SetDescription(std::move(description));
    symbol->SetName(std::move(name));
    // Must come before SetStringType, which moves typeName away.
    symbol->SetType(typeName ? QVPropertySymbol::typeFromName(*typeName) : std::nullopt);
    symbol->SetStringType(std::move(typeName));
    AddPropertySymbol(std::move(symbol));
}

void QVPropertySymbolContext::AddPropertySymbol(std::shared_ptr<QVPropertySymbol> symbol) {
    if (!symbol) throw std::logic_error("AddPropertySymbol: no symbol");
    Tables& t = tables();
    if (const PropertyText& key = symbol->Key()) t.keyToSymbolDict.insert_or_assign(*key, symbol);
    // The plain pointer is taken while symbol still owns the object; the next line moves it into
    // the id table.
    t.index.set(symbol->Id(), symbol.get());
    t.idToSymbolDict.insert_or_assign(symbol->Id(), std::move(symbol));
}

std::shared_ptr<QVPropertySymbol> QVPropertySymbolContext::GetPropertySymbol(std::int16_t id) {
    const auto& byId = tables().idToSymbolDict;
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

std::shared_ptr<QVPropertySymbol> QVPropertySymbolContext::GetPropertySymbol(std::string_view key) {
    const auto& byKey = tables().keyToSymbolDict;
    const auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : it->second;
}

const PropertySymbolIndex& QVPropertySymbolContext::SymbolIndex() {
    return tables().index;
}

void QVPropertySymbolContext::Reset() {
    tables().idToSymbolDict.clear();
    tables().keyToSymbolDict.clear();
    tables().index.clear();
}

void PropertySymbolIndex::set(std::int16_t id, const QVPropertySymbol* symbol) {
    const auto u = static_cast<std::uint16_t>(id);
    // The id's unsigned bits choose the place: 258 is page 1, slot 2, and -1 (0xFFFF) is page 255,
    // slot 255.
    std::unique_ptr<Page>& page = pages_[u >> 8];
    if (!page) page = std::make_unique<Page>();  // every slot none
    Slot& slot = (*page)[u & 0xFFu];
    slot.symbol = symbol;
    const std::optional<PropertyType> type = symbol ? symbol->Type() : std::nullopt;
    slot.type = type ? static_cast<std::int8_t>(*type) : kNoType;
    // Here a null symbol gives kNoSymbol, whereas its slot, having no such value, says kNoType.
    types_[u] = symbol ? slot.type : kNoSymbol;
}

}  // namespace foundation

#include "data/PropertySymbolInit.h"

#include <cstdint>
#include <string>

#include "foundation/QVPropertySymbolContext.h"

namespace data {

namespace {

foundation::PropertyText textOf(const std::string& cell) {
    return cell.empty() ? foundation::PropertyText() : foundation::PropertyText(cell);
}

}  // namespace

void PropertySymbolInit::init() {
    // In the table's row order: where two rows share a key, the later row's symbol keeps it.
    for (const std::int32_t id : CTplDSymbol::mRowOrder) {
        if (const auto row = CTplDSymbol::GetTpl(id)) AddPropertySymbol(*row);
    }
}

void PropertySymbolInit::AddPropertySymbol(const TplDSymbol& row) {
    foundation::QVPropertySymbolContext::AddPropertySymbol(
        static_cast<std::int16_t>(row.id), textOf(row.key), textOf(row.type), textOf(row.name),
        textOf(row.description));
}

}  // namespace data

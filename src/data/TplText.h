#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data::tpltext {

// The table text: lines cut at line feeds only (a carriage return stays in the last cell),
// the first four lines are headers, and the piece after the last line feed is never read.
// Each row is cut into cells at tabs, untrimmed, empty cells kept; cell i fills field i.
// Rows read while an engine runtime exists are forgotten when it ends.

// Cell conversions. A cell that does not parse, an empty one included, gives 0.
// Integers: decimal with an optional sign and surrounding white space.
std::int32_t ToInt(std::string_view cell);
std::int64_t ToLong(std::string_view cell);
// Floats: "." as decimal point, optional sign and exponent, surrounding white space.
float ToFloat(std::string_view cell);

// A key cell: the integer form above, but a cell that does not parse gives nothing.
std::optional<std::int32_t> ParseKey(std::string_view cell);

// Calls `row(cells)` for every row line of `text` that has at least `fieldCount` cells and
// whose key cell parses, with that key. A malformed row is logged under the reader's name
// and skipped; the rows after it are still read.
class RowCutter {
public:
    RowCutter(std::string_view text, std::string_view reader, std::size_t fieldCount);
    RowCutter(const RowCutter&) = delete;
    RowCutter& operator=(const RowCutter&) = delete;

    // The next good row, or false at the end of the text.
    bool next();
    std::int32_t key() const { return key_; }
    const std::string_view* cells() const { return cells_; }
    // Logs that the current row is skipped, and why.
    void reject(std::string_view why) const;

private:
    std::string_view rest_;
    std::string_view reader_;
    std::size_t fieldCount_;
    std::size_t line_ = 0;
    std::int32_t key_ = 0;
    // The cells of the current row up to the field count (and at least the key cell): in
    // place for the common widths, on the heap for wider tables.
    std::size_t width_;
    std::string_view* cells_;
    std::string_view inPlace_[32];
    std::vector<std::string_view> onHeap_;
};

template <class Row, class Fill>
std::shared_ptr<const Row> makeRow(const RowCutter& rows, Fill fill) {
    auto row = std::make_shared<Row>();
    fill(*row, rows.cells());
    return row;
}

// One-level table: the later row of a key replaces the earlier. `order` gets each key the
// first time a row of it is read, so it keeps the table's row order.
template <class Row, class Fill>
void ReadTable(std::string_view text, std::string_view reader, std::size_t fieldCount,
               std::map<std::int32_t, std::shared_ptr<const Row>>& dict,
               std::vector<std::int32_t>& order, Fill fill) {
    RowCutter rows(text, reader, fieldCount);
    while (rows.next()) {
        if (dict.insert_or_assign(rows.key(), makeRow<Row>(rows, fill)).second)
            order.push_back(rows.key());
    }
}

// Two-level table whose inner key is cell 1 read strictly as an integer.
template <class Row, class Fill>
void ReadIntPairTable(
    std::string_view text, std::string_view reader, std::size_t fieldCount,
    std::map<std::int32_t, std::map<std::int32_t, std::shared_ptr<const Row>>>& dict, Fill fill) {
    RowCutter rows(text, reader, fieldCount);
    while (rows.next()) {
        std::optional<std::int32_t> inner = ParseKey(rows.cells()[1]);
        if (!inner) {
            rows.reject("its second key is not an integer");
            continue;
        }
        dict[rows.key()].insert_or_assign(*inner, makeRow<Row>(rows, fill));
    }
}

// Two-level table whose inner key is the text of cell 1, exact.
template <class Row, class Fill>
void ReadTextPairTable(
    std::string_view text, std::string_view reader, std::size_t fieldCount,
    std::map<std::int32_t, std::map<std::string, std::shared_ptr<const Row>, std::less<>>>& dict,
    Fill fill) {
    RowCutter rows(text, reader, fieldCount);
    while (rows.next())
        dict[rows.key()].insert_or_assign(std::string(rows.cells()[1]), makeRow<Row>(rows, fill));
}

}  // namespace data::tpltext

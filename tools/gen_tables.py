#!/usr/bin/env python3
"""Writes the configuration-table row records and readers (src/data/tpl/) from the table
layout document.

    python3 tools/gen_tables.py LAYOUT.md [--out src/data/tpl]

The document describes each table by a line that starts with the row record's name in
backticks, followed either by a Markdown table of columns (Col | Field | Type | Meaning) or
by an inline list ("0 `id` int; 1 `x` text" or "all int, in this order: 0 `id`, 1 `hp`").
The load order is the table whose rows read | n | "name" | `CTplReader` | ... |.

The output is committed; the build does not run this script. Run it again by hand when the
layout changes, then format the output with clang-format.
"""

import argparse
import os
import re
import sys

TYPES = {
    "int": ("std::int32_t", "ToInt", " = 0"),
    "int64": ("std::int64_t", "ToLong", " = 0"),
    "float": ("float", "ToFloat", " = 0.0f"),
    "text": ("std::string", None, ""),
}

CPP_KEYWORDS = set(
    """alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t
    char16_t char32_t class compl concept const consteval constexpr constinit const_cast
    continue co_await co_return co_yield decltype default delete do double dynamic_cast else
    enum explicit export extern false float for friend goto if inline int long mutable
    namespace new noexcept not not_eq nullptr operator or or_eq private protected public
    register reinterpret_cast requires return short signed sizeof static static_assert
    static_cast struct switch template this thread_local throw true try typedef typeid
    typename union unsigned using virtual void volatile wchar_t while xor xor_eq""".split())

HEAD_RE = re.compile(r"^`(Tpl\w+)` \((?:table \"(\w+)\", )?reader `(CTpl\w+)`, (.*)$")
ORDER_RE = re.compile(r'^\| (\d+) \| "(\w+)" \| `(CTpl\w+)` \|')
IDENT_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class Table:
    def __init__(self, row, name, reader, rest):
        self.row = row
        self.name = name  # asset name, or None for a reader that nothing loads
        self.reader = reader
        self.fields = []  # (field, type, meaning)
        self.inner = None  # None, "int" or "text" for two-level tables
        self.two_level = "two-level key" in rest
        self.rest = rest


def clean_meaning(text):
    text = text.replace("\\|", "|").strip()
    # Cross-references to other sections of the document do not belong in the code.
    text = re.sub(r"\s*\(Parts? [0-9.]+(?:(?:,| and|, and) [0-9.]+)*\)", "", text)
    text = re.sub(r"\bParts? [0-9.]+(?:(?:,| and|, and) [0-9.]+)* ", "", text)
    text = re.sub(r",? Parts? [0-9.]+(?:(?:,| and|, and) [0-9.]+)*", "", text)
    if re.search(r"\bParts?\b", text):
        sys.exit(f"cannot clean a cross-reference out of {text!r}")
    return text.strip()


def split_row(line):
    cells = re.split(r"(?<!\\)\|", line.strip())
    return [c.strip() for c in cells[1:-1]]


def add_field(table, field, ftype, meaning):
    if ftype not in TYPES:
        sys.exit(f"{table.row}: unknown type {ftype!r} of {field}")
    if not IDENT_RE.match(field) or field in CPP_KEYWORDS:
        sys.exit(f"{table.row}: {field!r} cannot be a C++ member name")
    table.fields.append((field, ftype, clean_meaning(meaning)))


def parse_markdown_table(table, lines, start):
    i = start
    while i < len(lines) and not lines[i].startswith("|"):
        if lines[i].strip() and not lines[i].startswith("|"):
            if i > start:
                break
        i += 1
    header = split_row(lines[i])
    if header[:3] != ["Col", "Field", "Type"]:
        sys.exit(f"{table.row}: unexpected table header {header}")
    i += 2  # header and separator
    while i < len(lines) and lines[i].startswith("|"):
        col, field, ftype, meaning = (split_row(lines[i]) + [""])[:4]
        m = re.match(r"^(\d+)-(\d+)$", col)
        if m:
            first, last = int(m.group(1)), int(m.group(2))
            fm = re.match(r"^`([A-Za-z_]+)(\d+)` \.\. `([A-Za-z_]+)(\d+)`$", field)
            if not fm or fm.group(1) != fm.group(3):
                sys.exit(f"{table.row}: cannot expand {field!r}")
            lo, hi = int(fm.group(2)), int(fm.group(4))
            if hi - lo != last - first:
                sys.exit(f"{table.row}: range {col} does not match {field!r}")
            for k in range(lo, hi + 1):
                expect_col(table, first + k - lo)
                add_field(table, f"{fm.group(1)}{k}", ftype, meaning)
        else:
            expect_col(table, int(col))
            add_field(table, field.strip("`"), ftype, meaning)
        i += 1


def expect_col(table, col):
    if col != len(table.fields):
        sys.exit(f"{table.row}: column {col} out of order")


def parse_inline(table):
    rest = table.rest
    m = re.search(r"all (\w+), in this order: (.*)$", rest)
    if m:
        ftype = m.group(1)
        for col, field in re.findall(r"(\d+) `(\w+)`", m.group(2)):
            expect_col(table, int(col))
            add_field(table, field, ftype, "")
        return
    m = re.search(r"\): (.*)$", rest)
    for col, field, ftype in re.findall(r"(\d+) `(\w+)` (\w+)", m.group(1) if m else ""):
        expect_col(table, int(col))
        add_field(table, field, ftype, "")


def parse(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    tables = []
    order = []
    for i, line in enumerate(lines):
        m = HEAD_RE.match(line)
        if m:
            t = Table(m.group(1), m.group(2), m.group(3), m.group(4))
            if re.search(r"\d+ `\w+` \w+[;.]|in this order:", line):
                parse_inline(t)
            else:
                parse_markdown_table(t, lines, i + 1)
            if not t.fields:
                sys.exit(f"{t.row}: no columns found")
            if t.fields[0][1] != "int":
                sys.exit(f"{t.row}: the key column must be an int")
            if t.two_level:
                t.inner = t.fields[1][1]
                if t.inner not in ("int", "text"):
                    sys.exit(f"{t.row}: inner key must be int or text")
            tables.append(t)
            continue
        m = ORDER_RE.match(line)
        if m:
            order.append((int(m.group(1)), m.group(2), m.group(3)))
    if not tables or not order:
        sys.exit("no tables or no load order found")
    by_reader = {t.reader: t for t in tables}
    for n, (pos, name, reader) in enumerate(order, start=1):
        if pos != n:
            sys.exit(f"load order entry {pos} out of sequence")
        if reader not in by_reader or by_reader[reader].name != name:
            sys.exit(f"load order entry {name} does not match a table")
    return tables, order


GENERATED = "// Generated by tools/gen_tables.py from the table layout document; do not edit.\n"


def dict_type(t):
    row = f"std::shared_ptr<const {t.row}>"
    if t.inner == "int":
        return f"std::map<std::int32_t, std::map<std::int32_t, {row}>>"
    if t.inner == "text":
        return f"std::map<std::int32_t, std::map<std::string, {row}, std::less<>>>"
    return f"std::map<std::int32_t, {row}>"


def write_header(t):
    vector = "" if t.inner else "#include <vector>\n"
    out = [GENERATED, "#pragma once\n\n#include <cstddef>\n#include <cstdint>\n#include <functional>\n"
           "#include <map>\n#include <memory>\n#include <string>\n#include <string_view>\n"
           f'{vector}\n#include "data/CTPInitDataDefine.h"\n\nnamespace data {{\n\n']
    if t.name:
        out.append(f'// A row of the table "{t.name}".\n')
    else:
        out.append("// A row of a table that no start-up path loads.\n")
    out.append(f"struct {t.row} {{\n")
    for field, ftype, meaning in t.fields:
        ctype, _, init = TYPES[ftype]
        comment = f"  // {meaning}" if meaning else ""
        out.append(f"    {ctype} {field}{init};{comment}\n")
    out.append("};\n\n")
    if t.inner == "int":
        keys = f"key `{t.fields[0][0]}`, then `{t.fields[1][0]}`"
    elif t.inner == "text":
        keys = f"key `{t.fields[0][0]}`, then the text `{t.fields[1][0]}`"
    else:
        keys = f"key `{t.fields[0][0]}`"
    out.append(f"// Reads the table text into the rows of {t.row} by {keys}.\n")
    out.append(f"class {t.reader} : public CTPInitDataDefine {{\npublic:\n")
    out.append(f"    using Row = {t.row};\n")
    out.append(f"    static constexpr std::size_t kFieldCount = {len(t.fields)};\n")
    if t.name:
        out.append(f'    static constexpr std::string_view kTableName = "{t.name}";\n')
    out.append("\n    // Every row read so far, shared with whoever looks one up.\n")
    out.append(f"    static inline {dict_type(t)} mDictData;\n")
    if not t.inner:
        out.append("    // The keys of mDictData in the order their rows first stand in the table text (a\n"
                   "    // later row of a key replaces the row and keeps its place). Code that adds rows by\n"
                   "    // hand adds their keys here too.\n")
        out.append("    static inline std::vector<std::int32_t> mRowOrder;\n")
    out.append("\n    void InitData(std::string_view strData) override;\n\n")
    if t.inner == "int":
        out.append("    // The row of both keys, or nothing when either level misses.\n")
        out.append(f"    static std::shared_ptr<const {t.row}> GetTpl(std::int32_t key, "
                   "std::int32_t innerKey);\n")
    elif t.inner == "text":
        out.append("    // The row of both keys (the text exact, letter case included), or nothing.\n")
        out.append(f"    static std::shared_ptr<const {t.row}> GetTpl(std::int32_t key, "
                   "std::string_view innerKey);\n")
    else:
        out.append("    // The row of the key, or nothing.\n")
        out.append(f"    static std::shared_ptr<const {t.row}> GetTpl(std::int32_t key);\n")
    out.append("};\n\n}  // namespace data\n")
    return "".join(out)


def write_source(t):
    out = [GENERATED, f'#include "data/tpl/{t.reader}.h"\n\n#include "data/TplText.h"\n\n'
           "namespace data {\n\nnamespace {\n\n"]
    out.append("// Fills a fresh row, whose text fields are still empty.\n")
    out.append(f"void fill({t.row}& row, const std::string_view* cells) {{\n")
    for i, (field, ftype, _) in enumerate(t.fields):
        conv = TYPES[ftype][1]
        if conv:
            out.append(f"    row.{field} = tpltext::{conv}(cells[{i}]);\n")
        else:
            out.append(f"    row.{field}.append(cells[{i}]);\n")
    out.append("}\n\n}  // namespace\n\n")
    kind = {"int": "ReadIntPairTable", "text": "ReadTextPairTable", None: "ReadTable"}[t.inner]
    out.append(f"void {t.reader}::InitData(std::string_view strData) {{\n")
    order = "" if t.inner else " mRowOrder,"
    out.append(f'    tpltext::{kind}<{t.row}>(strData, "{t.reader}", kFieldCount, mDictData,{order} fill);\n')
    out.append("}\n\n")
    if t.inner:
        inner = "std::int32_t innerKey" if t.inner == "int" else "std::string_view innerKey"
        out.append(f"std::shared_ptr<const {t.row}> {t.reader}::GetTpl(std::int32_t key, {inner}) {{\n")
        out.append("    auto outer = mDictData.find(key);\n")
        out.append("    if (outer == mDictData.end()) return nullptr;\n")
        out.append("    auto it = outer->second.find(innerKey);\n")
        out.append("    return it == outer->second.end() ? nullptr : it->second;\n}\n\n")
    else:
        out.append(f"std::shared_ptr<const {t.row}> {t.reader}::GetTpl(std::int32_t key) {{\n")
        out.append("    auto it = mDictData.find(key);\n")
        out.append("    return it == mDictData.end() ? nullptr : it->second;\n}\n\n")
    out.append("}  // namespace data\n")
    return "".join(out)


def write_catalog_header(tables, order):
    return (GENERATED + "#pragma once\n\n#include <array>\n#include <memory>\n#include <string_view>\n\n"
            '#include "data/CTPInitDataDefine.h"\n\nnamespace data {\n\n'
            "// A table of the full start: its asset name and a maker of a fresh reader for it.\n"
            "struct TableEntry {\n    std::string_view name;\n"
            "    std::shared_ptr<CTPInitDataDefine> (*makeReader)();\n};\n\n"
            "// The tables CDataMgr::InitAllTpl asks for, in the order it asks for them.\n"
            f"extern const std::array<TableEntry, {len(order)}> kAllTables;\n\n"
            "// Forgets the rows of every reader, also of those no start-up path loads.\n"
            "void ClearAllTables();\n\n}  // namespace data\n")


def write_catalog_source(tables, order):
    out = [GENERATED, '#include "data/tpl/TableCatalog.h"\n\n']
    for t in sorted(tables, key=lambda t: t.reader):
        out.append(f'#include "data/tpl/{t.reader}.h"\n')
    out.append("\nnamespace data {\n\nnamespace {\n\ntemplate <class Reader>\n"
               "std::shared_ptr<CTPInitDataDefine> make() {\n"
               "    return std::make_shared<Reader>();\n}\n\n}  // namespace\n\n")
    out.append(f"const std::array<TableEntry, {len(order)}> kAllTables{{{{\n")
    for _, name, reader in order:
        out.append(f'    {{"{name}", &make<{reader}>}},\n')
    out.append("}};\n\nvoid ClearAllTables() {\n")
    for t in tables:
        out.append(f"    {t.reader}::mDictData.clear();\n")
        if not t.inner:
            out.append(f"    {t.reader}::mRowOrder.clear();\n")
    out.append("}\n\n}  // namespace data\n")
    return "".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("layout", help="the table layout document (Markdown)")
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "src", "data", "tpl"))
    args = ap.parse_args()
    tables, order = parse(args.layout)
    os.makedirs(args.out, exist_ok=True)
    files = {}
    for t in tables:
        files[f"{t.reader}.h"] = write_header(t)
        files[f"{t.reader}.cpp"] = write_source(t)
    files["TableCatalog.h"] = write_catalog_header(tables, order)
    files["TableCatalog.cpp"] = write_catalog_source(tables, order)
    for name, text in files.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(files)} files for {len(tables)} tables to {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()

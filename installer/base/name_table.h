#pragma once
// Fixed tables of rows that each carry a `name` (keys of a section, registry
// roots and kinds): the row of a name, matched without regard to case as
// scripts write them, and the names in table order for those who list them.

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace quorvex {

template <typename Row, size_t N>
const Row* FindNamedRow(const Row (&rows)[N], std::string_view name)
{
    for (const Row& row : rows) {
        if (EqualsNoCase(name, row.name))
            return &row;
    }
    return nullptr;
}

template <typename Row, size_t N>
std::vector<std::string_view> NamesOfRows(const Row (&rows)[N])
{
    std::vector<std::string_view> names;
    names.reserve(N);
    for (const Row& row : rows)
        names.push_back(row.name);
    return names;
}

}  // namespace quorvex

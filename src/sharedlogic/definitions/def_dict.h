#pragma once

#include "engine/core/type_id.h"

#include <map>
#include <string>
#include <vector>

namespace kovar {

/// The rows of one page in the order in which they were written, which matters wherever "the first" is taken.
template <class Row>
using DefList = std::vector<Row>;

namespace detail {
[[noreturn]] void ThrowMissingRow(TypeId row, std::string_view id);
[[noreturn]] void ThrowBadRowId(TypeId row, std::string_view id);
} // namespace detail

/// The rows of one page by their Id. It points into the page's list.
template <class Row>
class DefDict {
public:
    const Row* Find(std::string_view id) const {
        const auto found = _rows.find(id);
        return found == _rows.end() ? nullptr : found->second;
    }

    /// Throws std::out_of_range if there is no such row.
    const Row& At(std::string_view id) const {
        const Row* row = Find(id);
        if (!row) {
            detail::ThrowMissingRow(TypeId::Of<Row>(), id);
        }
        return *row;
    }

    bool Contains(std::string_view id) const { return _rows.contains(id); }
    std::size_t Count() const { return _rows.size(); }

    /// Throws std::invalid_argument at a row whose Id is empty or repeated, and keeps the rows before it.
    void Refill(const DefList<Row>& rows) {
        _rows.clear();
        for (const Row& row : rows) {
            if (row.Id.empty() || !_rows.emplace(row.Id, &row).second) {
                detail::ThrowBadRowId(TypeId::Of<Row>(), row.Id);
            }
        }
    }

private:
    std::map<std::string, const Row*, std::less<>> _rows;
};

} // namespace kovar

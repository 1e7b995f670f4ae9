// Table.h — a table indexed from 1, as the original's arrays were used (entry 0 never is).
//
// The original's tables had fixed upper bounds; ours grow. Reading an entry that was never
// filled raises RunError 9 (subscript out of range), the error the handlers test for.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/RunError.h"

namespace base {

template <typename T>
class Table {
public:
    // Number of entries filled, 1 to count().
    std::size_t count() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

    // Entry i (1-based); RunError 9 outside 1..count().
    const T& operator[](std::size_t i) const { return m_items.at(check(i)); }
    T& operator[](std::size_t i) { return m_items.at(check(i)); }

    // Appends an entry after the last one and returns its index.
    std::size_t push(T value) {
        m_items.push_back(std::move(value));
        return m_items.size();
    }
    // Sets entry i, growing the table with empty entries up to i.
    void set(std::size_t i, T value) {
        if (i == 0) throw RunError(kSubscriptOutOfRange, "table entry 0");
        if (i > m_items.size()) m_items.resize(i);
        m_items[i - 1] = std::move(value);
    }
    void clear() { m_items.clear(); }

    // The entries 1..count() in order.
    const std::vector<T>& items() const { return m_items; }
    std::vector<T>& items() { return m_items; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::size_t check(std::size_t i) const {
        if (i == 0 || i > m_items.size())
            throw RunError(kSubscriptOutOfRange, "subscript out of range: " + std::to_string(i));
        return i - 1;
    }
    std::vector<T> m_items;
};

}  // namespace base

#pragma once

#include <utility>
#include <vector>

namespace kovar {

/// An empty list whose memory comes from this thread's spare lists and goes back to them at its end: for work done in
/// every frame that may be started again from inside itself, by a callback.
///
///     BorrowedList<Component*> affected;
///     Collect(*affected);
template <class T>
class BorrowedList {
public:
    BorrowedList() {
        std::vector<std::vector<T>>& spares = Spares();
        if (!spares.empty()) {
            _items = std::move(spares.back());
            spares.pop_back();
        }
    }
    ~BorrowedList() {
        _items.clear();
        try {
            Spares().push_back(std::move(_items));
        } catch (...) { // NOLINT(bugprone-empty-catch): without memory for the spare, the list is simply freed
        }
    }
    BorrowedList(const BorrowedList&) = delete;
    BorrowedList& operator=(const BorrowedList&) = delete;

    std::vector<T>& operator*() { return _items; }
    std::vector<T>* operator->() { return &_items; }

private:
    static std::vector<std::vector<T>>& Spares() {
        thread_local std::vector<std::vector<T>> spares;
        return spares;
    }

    std::vector<T> _items;
};

} // namespace kovar

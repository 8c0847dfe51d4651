/*
 * Bounds or reuses memory for its callers and keeps lookups that are computed once. BufferManager
 * hands out vectors of rounded-up length and takes them back cleared; its guard form rests on
 * ObjectScopeGuard, whose disposal returns the buffer to the pool. Only the pool has a lock of its
 * own: the queue, the guard and the growing buffer leave locking to their owner. EnumValues fills
 * its tables on the first call and only reads them afterwards.
 */
#pragma once

// Small helpers for server code: pooled arrays, bounded queues, scope guards and the like.

#include "engine/core/enum_names.h"
#include "engine/core/guid.h"

#include <fmt/format.h>

#include <functional>
#include <istream>
#include <map>
#include <mutex>
#include <queue>
#include <span>
#include <stdexcept>
#include <vector>

namespace kovar::ServerShared {

/// A queue that drops its oldest item to make room.
template <class T>
class LimitedQueue : public std::queue<T> {
public:
    explicit LimitedQueue(int maxCapacity) : _maxCapacity(maxCapacity) {
        if (maxCapacity < 1) {
            throw std::invalid_argument("Capacity < 1. Use regular Queue.");
        }
    }

    // With a capacity of 3 holding 1, 2, 3, adding 4 drops 1 and leaves 2, 3, 4. The limit holds
    // only for items added here, since the inherited push does not check it.
    void Enqueue(T item) {
        if (this->size() >= static_cast<std::size_t>(_maxCapacity)) {
            this->pop();
        }
        this->push(std::move(item));
    }

private:
    int _maxCapacity;
};

/// Holds an object until disposed, then hands it to `removeObject` once.
template <class T>
class ObjectScopeGuard {
public:
    ObjectScopeGuard(T obj, std::function<void(T&)> removeObject)
        : _removeObject(std::move(removeObject)), _obj(std::move(obj)) {}
    // Creates the object at once, not at the first use of Obj.
    ObjectScopeGuard(const std::function<T()>& createObject, std::function<void(T&)> removeObject)
        : ObjectScopeGuard(createObject(), std::move(removeObject)) {}
    // A copy would hand the same object to the callback twice. Declaring this also leaves the
    // guard without a move.
    ObjectScopeGuard(const ObjectScopeGuard&) = delete;
    ObjectScopeGuard& operator=(const ObjectScopeGuard&) = delete;
    ~ObjectScopeGuard() { Dispose(); }

    /// Throws std::logic_error once disposed.
    T& Obj() {
        if (_disposed) {
            throw std::logic_error("The guarded object is disposed");
        }
        return _obj;
    }

    void Dispose() {
        // The flag is set before the callback runs, so a nested or later Dispose, the destructor's
        // included, returns here.
        if (std::exchange(_disposed, true)) {
            return;
        }
        if (_removeObject) {
            _removeObject(_obj);
        }
        // Releases whatever the callback left in the object, so T needs a default constructor and
        // assignment.
        _obj = T();
    }

private:
    std::function<void(T&)> _removeObject;
    T _obj;
    bool _disposed = false;
};

/// Arrays pooled by length. AllocBuffer hands out lengths of the form 2^k - 1 only. Thread-safe.
template <class T>
class BufferManager {
public:
    BufferManager() = default;
    explicit BufferManager(int maxSize) : _maxSize(maxSize) {}

    /// Throws std::logic_error above the limit.
    std::vector<T> AllocBuffer(int size) {
        // The limit applies to the requested size, before rounding up.
        if (size > _maxSize) {
            throw std::logic_error(fmt::format("Allocation size {} exceeds the limit of {}", size, _maxSize));
        }
        // Lengths run 1, 3, 7, 15 and so on: a request for 5 gets 7 elements, and a request for 0
        // gets 1. Callers must keep the size they asked for, as the vector's own size may be
        // larger.
        std::size_t length = 1;
        while (length < static_cast<std::size_t>(std::max(size, 1))) {
            length = length * 2 + 1;
        }
        // The length is worked out before locking; the lock covers only the pool itself.
        const std::scoped_lock lock(_lock);
        const auto free = _buffers.find(length);
        if (free == _buffers.end() || free->second.empty()) {
            return std::vector<T>(length);
        }
        std::vector<T> buffer = std::move(free->second.front());
        free->second.pop();
        return buffer;
    }

    // Takes over the buffer. One longer than the limit is let go instead of pooled: with a limit
    // of 100, a request for 100 gets 127 elements, which are not kept. A buffer is filed under its
    // real length, so only lengths that AllocBuffer produces are ever handed out again.
    void FreeBuffer(std::vector<T> buffer) {
        if (buffer.size() > static_cast<std::size_t>(_maxSize)) {
            return;
        }
        // Clearing here makes a reused buffer look like a new one, whose elements are all T(). It
        // is done before locking to keep the lock short.
        std::ranges::fill(buffer, T());
        const std::scoped_lock lock(_lock);
        _buffers[buffer.size()].push(std::move(buffer));
    }

    // Replaces the buffer without carrying its contents over. The new one is allocated first, so
    // if the size is above the limit the caller keeps the old one. An empty vector counts as no
    // buffer and is not pooled.
    void AllocExchange(std::vector<T>& buffer, int size) {
        std::vector<T> old = std::exchange(buffer, AllocBuffer(size));
        if (!old.empty()) {
            FreeBuffer(std::move(old));
        }
    }

    // Keeps the contents. A smaller size returns the same buffer unshortened; an equal or larger
    // one moves to another buffer, so growing from 3 to 5 gives 7 elements, the last four being
    // T().
    std::vector<T> Resize(std::vector<T> old, int newSize) {
        if (static_cast<std::size_t>(newSize) < old.size()) {
            return old;
        }
        std::vector<T> resized = AllocBuffer(newSize);
        std::ranges::copy(old, resized.begin());
        FreeBuffer(std::move(old));
        return resized;
    }

    // The guard is built directly in the caller's variable, as it can be neither copied nor moved.
    // Its callback keeps a pointer to this manager, which must therefore outlive the guard.
    ObjectScopeGuard<std::vector<T>> AllocBufferGuard(int size) {
        return {AllocBuffer(size), [this](std::vector<T>& buffer) { FreeBuffer(std::move(buffer)); }};
    }

    // Drops only the free buffers; those handed out can still be given back afterwards.
    void Clear() {
        const std::scoped_lock lock(_lock);
        _buffers.clear();
    }

    std::string ToString() const {
        const std::scoped_lock lock(_lock);
        std::size_t reserved = 0;
        std::vector<std::string> lines;
        for (const auto& [length, free] : _buffers) {
            // Counts elements, not bytes, and only free buffers: one of length 3 and two of length
            // 7 give 17.
            reserved += length * free.size();
            lines.push_back(fmt::format("{}: {}", length, free.size()));
        }
        return fmt::format("BufferManager reserved({}):\n{}", reserved, fmt::join(lines, "\n"));
    }

private:
    int _maxSize = 2147483647;
    std::map<std::size_t, std::queue<std::vector<T>>> _buffers;
    mutable std::mutex _lock;
};

/// An array that only ever grows.
template <class T>
class GrowingBuffer {
public:
    explicit GrowingBuffer(std::size_t initialSize) : _array(initialSize) {}

    std::vector<T>& Array() { return _array; }

    // Without copy, growth replaces the contents with T(); when the size already suffices, the old
    // contents stay either way. Growth moves the storage, so spans and element pointers taken
    // earlier become invalid.
    void EnsureSize(std::size_t size, bool copy) {
        if (_array.size() >= size) {
            return;
        }
        std::vector<T> grown(size);
        if (copy) {
            std::ranges::copy(_array, grown.begin());
        }
        _array = std::move(grown);
    }

    // The array may be longer than the size asked for and may still hold earlier data.
    std::vector<T>& GetBuffer(std::size_t size) {
        EnsureSize(size, false);
        return _array;
    }

    /// Throws std::out_of_range past the end.
    std::span<T> GetSegment(std::size_t offset, std::size_t size) {
        // Comparing by subtraction avoids the overflow that offset + size could have, and the
        // first test keeps the subtraction from wrapping. In an array of 10, offset 8 with size 3
        // throws, while offset 10 with size 0 gives an empty span.
        if (offset > _array.size() || size > _array.size() - offset) {
            throw std::out_of_range("The segment lies beyond the buffer");
        }
        return std::span<T>(_array).subspan(offset, size);
    }

private:
    std::vector<T> _array;
};

/// The members of an enumeration, in value order, and their names both ways. Filled once, at first use.
template <class T>
class EnumValues {
public:
    static const std::vector<T>& Values() { return Tables().Values; }
    static int Count() { return static_cast<int>(Values().size()); }
    static const std::map<T, std::string>& EnumToString() { return Tables()._enumToString; }
    static const std::map<std::string, T, std::less<>>& StringToEnum() { return Tables()._stringToEnum; }

private:
    struct Filled {
        std::vector<T> Values;
        std::map<T, std::string> _enumToString;
        std::map<std::string, T, std::less<>> _stringToEnum;
    };

    static const Filled& Tables() {
        // A local static is initialised once even when several threads arrive together, so readers
        // need no lock.
        static const Filled filled = [] {
            Filled tables;
            const EnumNames& names = EnumNames::Of<T>();
            // Only values from 0 up to the limit are tried, and those without a name are left out,
            // so gaps in the enumeration are skipped and Count is the number of named members.
            for (int value = 0; value < EnumNames::Limit; ++value) {
                if (const std::string_view name = names.NameOf(value); !name.empty()) {
                    tables.Values.push_back(static_cast<T>(value));
                    tables._enumToString.emplace(static_cast<T>(value), name);
                    tables._stringToEnum.emplace(name, static_cast<T>(value));
                }
            }
            return tables;
        }();
        return filled;
    }
};

/// Half the players, by their id.
namespace AbTesting {
// The choice depends on the first byte alone, so a player stays in the same group: a first byte of
// 4 is in, 7 is out. An empty id is out.
inline bool IsInExperimentGroup(std::span<const std::uint8_t> playerId) {
    return !playerId.empty() && playerId[0] % 2 == 0;
}
inline bool IsInExperimentGroup(const Guid& playerId) {
    return IsInExperimentGroup(playerId.ToBytes());
}
} // namespace AbTesting

namespace StreamExtensions {
/// All that is left in the stream.
inline std::vector<std::uint8_t> ReadAll(std::istream& stream) {
    std::vector<std::uint8_t> bytes;
    char block[1024];
    // The last, short read fails yet still delivers bytes, which is why gcount is checked too. A
    // stream of 2500 bytes yields 1024, 1024 and 452, then a read of none ends the loop.
    while (stream.read(block, sizeof block) || stream.gcount() > 0) {
        bytes.insert(bytes.end(), block, block + stream.gcount());
    }
    return bytes;
}
} // namespace StreamExtensions

/// Checks that cost nothing: they are documentation for the reader.
namespace UniversalAssert {
// The caller still evaluates the condition, but a false one stops nothing.
inline void IsTrue(bool, std::string_view = {}) {}
template <class T>
void IsNotNull(const T&, std::string_view = {}) {}
} // namespace UniversalAssert

} // namespace kovar::ServerShared

#pragma once

#include <atomic>
#include <memory>
#include <vector>

namespace kovar {

/// Reads as fired once any of the sources it was made from has fired. A copy stays valid after its source is gone.
class CancellationToken {
public:
    /// One that never fires.
    CancellationToken() = default;

    bool IsCancelled() const {
        for (const auto& flag : _flags) {
            if (flag->load(std::memory_order_acquire)) {
                return true;
            }
        }
        return false;
    }

    /// Fires when either does.
    static CancellationToken Linked(const CancellationToken& first, const CancellationToken& second) {
        CancellationToken linked = first;
        linked._flags.insert(linked._flags.end(), second._flags.begin(), second._flags.end());
        return linked;
    }

private:
    friend class CancellationSource;
    std::vector<std::shared_ptr<const std::atomic<bool>>> _flags;
};

/// Safe to fire from any thread.
class CancellationSource {
public:
    void Cancel() { _flag->store(true, std::memory_order_release); }
    bool IsCancelled() const { return _flag->load(std::memory_order_acquire); }

    CancellationToken Token() const {
        CancellationToken token;
        token._flags.push_back(_flag);
        return token;
    }

private:
    std::shared_ptr<std::atomic<bool>> _flag = std::make_shared<std::atomic<bool>>(false);
};

/// Thrown by a blocking call that saw its token fire.
class OperationCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was cancelled"; }
};

} // namespace kovar

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace kovar {

namespace detail {
std::size_t NewEngineSlot();
void* FindEngineSlot(std::size_t slot);
void* FillEngineSlot(std::size_t slot, std::shared_ptr<void> value);
} // namespace detail

/// A "process-wide" variable that really belongs to the current Engine: it is made on first use and destroyed with
/// the engine, after every scene object and newest first. Use it for all mutable static state. A test can then start
/// afresh, or run a server and its clients side by side. Main thread only.
///
///     static inline PerEngine<bool> InitComplete;
///     *InitComplete = true;
template <class T>
class PerEngine {
public:
    PerEngine() : _make([] { return std::make_shared<T>(); }) {}

    template <class Initial>
    explicit PerEngine(Initial initial) : _make([initial] { return std::make_shared<T>(initial); }) {}

    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* value = Find();
        return value ? value : static_cast<T*>(detail::FillEngineSlot(_slot, _make()));
    }

    /// Null if nothing has used it yet.
    T* Find() const { return static_cast<T*>(detail::FindEngineSlot(_slot)); }

private:
    std::size_t _slot = detail::NewEngineSlot();
    std::function<std::shared_ptr<void>()> _make;
};

/// The current engine's one `T`. This is how a subsystem joins the engine: its constructor subscribes to the frame
/// phases that it needs, and a process that never asks for it never pays for it.
template <class T>
T& EngineService() {
    static const PerEngine<T> instance;
    return *instance;
}

} // namespace kovar

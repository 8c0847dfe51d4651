#pragma once

#include "engine/scene/per_engine.h"

#include <span>
#include <vector>

namespace kovar {

/// The current engine's `T`s that want to be drawn, oldest first. Each joins and leaves by itself.
template <class T>
class Roster {
public:
    static void Join(T& member) { EngineService<Roster>()._members.push_back(&member); }
    static void Leave(T& member) { std::erase(EngineService<Roster>()._members, &member); }
    static std::span<T* const> All() { return EngineService<Roster>()._members; }

private:
    std::vector<T*> _members;
};

} // namespace kovar

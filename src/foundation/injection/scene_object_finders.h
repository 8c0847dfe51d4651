#pragma once

#include <string_view>

namespace kovar {

class SceneObject;

class IEngineSceneObjectFinder {
public:
    virtual ~IEngineSceneObjectFinder() = default;

    /// Throws ContainerException if there is no such object.
    virtual SceneObject& Find(std::string_view path) const = 0;
};

/// Finds what Scenes::FindObject finds.
class EngineDefaultFinder final : public IEngineSceneObjectFinder {
public:
    SceneObject& Find(std::string_view path) const override;
};

/// Also understands "*" for the first active child, as in "/Canvas/*/Title". The first object of a path must be
/// active; the named ones below it need not be.
class EngineMaskFinder final : public IEngineSceneObjectFinder {
public:
    static constexpr char PathSeparator = '/';
    static constexpr std::string_view AnyActiveMask = "*";

    SceneObject& Find(std::string_view path) const override;
};

} // namespace kovar

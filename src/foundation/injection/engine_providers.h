#pragma once

#include "engine/scene/component.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "foundation/injection/container.h"
#include "foundation/injection/scene_object_finders.h"

// The providers that find or make scene objects and data assets. container_extensions.h registers them.
namespace kovar {

namespace detail {

/// "Singleton/Gui".
std::string SingletonPath(TypeId type);
void ReportDuplicateSingleton(TypeId type);
void ReportMissingResource(TypeId type, std::string_view path);
/// Throws if there are none.
std::vector<Handle<SceneObject>> ObjectsWithTag(std::string_view tag);
/// `where` ends the message.
[[noreturn]] void ThrowMissingComponent(TypeId type, std::string_view where);

template <class T>
Handle<T> ObjectOrComponent(SceneObject& object) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return object;
    } else {
        return object.GetComponent<T>();
    }
}

template <class T>
Handle<T> CreateOnNewObject() {
    return SceneObject::Create(std::string(TypeId::Of<T>().FullName())).template Add<T>();
}

} // namespace detail

/// A component that exists once: the one in the scene, or one made from the template "Singleton/<class>", or a new
/// one on an empty object.
///
/// Only the last kind is built up by the first resolve, and that after it has woken. The others are built up by the
/// second, and a replacement for a destroyed one never. A singleton that needs its dependencies calls BuildUp itself.
template <class T>
class EngineSingletonProvider final : public IObjectProvider<T> {
public:
    explicit EngineSingletonProvider(bool persistent) : _persistent(persistent) {}

    Resolved<T> GetObject(Container& container) override {
        if (!_instance) {
            if (FindInScenes() || CopyTemplate()) {
                return _instance;
            }
            _instance = detail::CreateOnNewObject<T>();
        }
        if (!std::exchange(_inited, true)) {
            container.BuildUp(*_instance);
        }
        PersistIfAsked();
        return _instance;
    }

private:
    static constexpr TypeId Type = TypeId::Of<T>();

    bool FindInScenes() {
        const std::vector<Handle<T>> found = Scenes::FindComponents<T>();
        if (found.size() > 1) {
            detail::ReportDuplicateSingleton(Type);
        }
        _instance = found.empty() ? nullptr : found.front();
        return !found.empty();
    }

    bool CopyTemplate() {
        const Template build = Resources::FindTemplate(detail::SingletonPath(Type));
        if (!build) {
            return false;
        }
        SceneObject& copy = Instantiate(build);
        copy.SetName(std::string(Type.FullName()));
        _instance = copy.GetComponent<T>();
        PersistIfAsked();
        return true;
    }

    void PersistIfAsked() {
        if (_persistent) {
            static_cast<Component&>(*_instance).Object().MakePersistent();
        }
    }

    Handle<T> _instance;
    bool _inited = false;
    bool _persistent;
};

/// A component made from the template at `fullPath`, or else on an empty object. It is never built up.
template <class T>
class EngineSingletonProviderLazyOrNot final : public IObjectProvider<T> {
public:
    EngineSingletonProviderLazyOrNot(bool persistent, bool lazyInit, std::string fullPath)
        : _persistent(persistent), _fullPath(std::move(fullPath)) {
        if (!lazyInit) {
            Create();
        }
    }

    Resolved<T> GetObject(Container&) override {
        if (!_instance) {
            Create();
        }
        return _instance;
    }

private:
    void Create() {
        if (const Template build = Resources::FindTemplate(_fullPath)) {
            _instance = Instantiate(build).GetComponent<T>();
        }
        if (!_instance) {
            detail::ReportMissingResource(TypeId::Of<T>(), _fullPath);
            _instance = detail::CreateOnNewObject<T>();
        }
        if (_persistent) {
            static_cast<Component&>(*_instance).Object().MakePersistent();
        }
    }

    Handle<T> _instance;
    bool _persistent;
    std::string _fullPath;
};

/// A copy of the data asset "Singleton/<class>", or an empty `T`. Built up once.
template <class T>
class EngineAssetProvider final : public IObjectProvider<T> {
public:
    Resolved<T> GetObject(Container& container) override {
        if (!_instance) {
            const std::shared_ptr<T> copy = Resources::CreateAsset<T>(detail::SingletonPath(TypeId::Of<T>()));
            _instance = container.Keep<T>(copy ? copy : std::make_shared<T>());
            container.BuildUp(*_instance);
        }
        return _instance;
    }

private:
    Handle<T> _instance;
};

/// The data asset at `fullPath` itself, or an empty `T`. It is never built up.
template <class T>
class EngineAssetProviderLazyOrNot final : public IObjectProvider<T> {
public:
    EngineAssetProviderLazyOrNot(bool lazyInit, std::string fullPath) : _fullPath(std::move(fullPath)) {
        if (!lazyInit) {
            Create();
        }
    }

    Resolved<T> GetObject(Container&) override {
        if (!_instance) {
            Create();
        }
        return _instance;
    }

private:
    void Create() {
        _instance = Resources::LoadAsset<T>(_fullPath);
        if (!_instance) {
            detail::ReportMissingResource(TypeId::Of<T>(), _fullPath);
            _instance = std::make_shared<T>();
        }
    }

    std::shared_ptr<T> _instance;
    std::string _fullPath;
};

template <class T>
class EngineSearchByTagProvider final : public IObjectProvider<T> {
public:
    explicit EngineSearchByTagProvider(std::string tag) : _tag(std::move(tag)) {}

    Resolved<T> GetObject(Container&) override {
        for (const Handle<SceneObject>& object : detail::ObjectsWithTag(_tag)) {
            if (const Handle<T> found = object->GetComponent<T>()) {
                return found;
            }
        }
        detail::ThrowMissingComponent(TypeId::Of<T>(), " of game object with tag \"" + _tag + '"');
    }

private:
    std::string _tag;
};

/// The first active `T`, or null.
template <class T>
class EngineSearchByTypeProvider final : public IObjectProvider<T> {
public:
    Resolved<T> GetObject(Container&) override { return Scenes::FindComponent<T>(); }
};

/// The first active `T`; having none is an error.
template <class T>
class EngineSceneObjectProvider final : public IObjectProvider<T> {
public:
    Resolved<T> GetObject(Container&) override {
        if (const Handle<T> found = Scenes::FindComponent<T>()) {
            return found;
        }
        detail::ThrowMissingComponent(TypeId::Of<T>(), "!");
    }
};

/// The object at a path of EngineMaskFinder, or a component of it.
template <class T>
class EngineScenePathProvider final : public IObjectProvider<T> {
public:
    explicit EngineScenePathProvider(std::string path) : _path(std::move(path)) {}

    Resolved<T> GetObject(Container&) override {
        if (const Handle<T> found = detail::ObjectOrComponent<T>(EngineMaskFinder().Find(_path))) {
            return found;
        }
        detail::ThrowMissingComponent(TypeId::Of<T>(), " of game object \"" + _path + '"');
    }

private:
    std::string _path;
};

/// A new copy of a template or a data asset for every resolve.
template <class T>
class EngineResourceProvider final : public IObjectProvider<T> {
public:
    explicit EngineResourceProvider(std::string path) : _path(std::move(path)) {}

    Resolved<T> GetObject(Container&) override {
        if (const Template build = Resources::FindTemplate(_path)) {
            return detail::ObjectOrComponent<T>(Instantiate(build));
        }
        if (const std::shared_ptr<T> copy = Resources::CreateAsset<T>(_path)) {
            return copy;
        }
        throw ContainerException("Can't find resource \"" + _path + '"');
    }

private:
    std::string _path;
};

} // namespace kovar

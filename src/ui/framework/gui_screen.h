#pragma once

#include "engine/core/type_id.h"
#include "engine/scene/component.h"
#include "ui/framework/gui_screen_type.h"

#include <cstdint>
#include <optional>
#include <typeinfo>

namespace kovar {

enum class ScreenEvent : std::uint8_t { Show = 1, Hide = 2, ShowPreload = 3, HidePreload = 4, Close = 5 };

/// For a component on a screen's root that wants to hear of its screen's events.
class IScreen {
public:
    virtual ~IScreen() = default;
    virtual void OnScreenEvent(ScreenEvent event) = 0;
};

/// For a screen that takes over the back action while it is on top of the back stack.
class IBackButtonOverride {
public:
    virtual ~IBackButtonOverride() = default;
    virtual void OnBackButtonPressed() = 0;
};

/// For a screen without logic. Any component can be a screen: there is no base class.
class EmptyScreen : public Component {};

/// The class of a screen's component, as a value.
struct ScreenClass {
    template <class T>
    static ScreenClass Of() {
        return {TypeId::Of<T>().Name(), &typeid(T),
                [](const SceneObject& object) -> Handle<Component> { return object.GetComponent<T>(); }};
    }

    /// Without namespaces; also the name of the class's usual template.
    std::string_view Name;
    const std::type_info* Type;
    Handle<Component> (*FindOn)(const SceneObject& object);

    /// False for null and for a subclass.
    bool IsExactly(const Component* component) const { return component && typeid(*component) == *Type; }
};

/// What the screen manager knows of one screen.
struct GuiScreenData {
    /// Of its template, and of its object.
    std::string Name;
    const GuiScreenType* Type;
    ScreenClass Class;
    Handle<SceneObject> Object;
    /// Null if the template lacks the class.
    Handle<Component> Screen;
    /// Higher for those shown later.
    int SerialNumber = 0;
};

/// Screens' templates, which are the resources under "Screens/", and the classes that they were registered with.
namespace ScreenTemplates {

void Add(std::string_view name, const ScreenClass& screenClass, Template build);
std::optional<ScreenClass> FindClass(std::string_view className);
bool Exists(std::string_view name);
/// An object named `name` under `parent`, and awake unless `active` is false. Logs an error and gives null if there
/// is no such template.
Handle<SceneObject> Create(std::string_view name, SceneObject& parent, bool active = true);

} // namespace ScreenTemplates

/// Registers a screen's template. `build` gets a root that covers the canvas and already carries the `T`.
///
///     void BuildSettings(SceneObject& root, SettingsScreen& screen);
///     RegisterScreen(BuildSettings);
template <class T>
void RegisterScreen(void (*build)(SceneObject& root, T& screen), std::string_view name = TypeId::Of<T>().Name()) {
    ScreenTemplates::Add(name, ScreenClass::Of<T>(), [build](SceneObject& root) { build(root, root.Add<T>()); });
}

} // namespace kovar

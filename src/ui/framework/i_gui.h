#pragma once

#include "ui/framework/gui_screen.h"

namespace kovar {

/// The screen manager, as those who show screens see it. A screen is asked for by its component's class, and made from
/// the template of that name; see RegisterScreen. A hidden screen is kept for the next show, and a closed one
/// destroyed. Screens outlive scenes.
///
/// A screen wakes and is enabled inside Show, and may itself show, hide and close screens from there. On its first
/// show it is not yet known to Get at that point.
class IGui {
public:
    virtual ~IGui() = default;

    /// Null if there is no such template, or if it lacks a `T`.
    template <class T>
    Handle<T> Show(const GuiScreenType& type = GuiScreenType::Screen, bool preload = false) {
        return Show<T>(TypeId::Of<T>().Name(), type, preload);
    }

    template <class T>
    Handle<T> Show(std::string_view templateName, const GuiScreenType& type = GuiScreenType::Screen,
                   bool preload = false) {
        return ComponentOf<T>(ShowTemplate(std::string(templateName), ScreenClass::Of<T>(), type, preload));
    }

    Handle<Component> Show(ScreenClass screenClass, const GuiScreenType& type = GuiScreenType::Screen,
                           bool preload = false) {
        const Handle<SceneObject> screen = ShowTemplate(std::string(screenClass.Name), screenClass, type, preload);
        return screen ? screenClass.FindOn(*screen) : nullptr;
    }

    /// The rearmost screen made from that template, shown or hidden; null if there is none.
    template <class T>
    Handle<T> Get(std::string_view templateName = TypeId::Of<T>().Name()) const {
        return ComponentOf<T>(FindScreen(templateName));
    }

    template <class T>
    bool IsScreenActive() const {
        const Handle<T> screen = Get<T>();
        return screen && screen->Object().IsActiveSelf();
    }

    template <class T>
    void Close() {
        if (const Handle<T> screen = Get<T>()) {
            Close(screen->Object());
        }
    }

    template <class T>
    void Hide(bool preload = false) {
        if (const Handle<T> screen = Get<T>()) {
            Hide(screen->Object(), preload);
        }
    }

    /// Harmless for null, and for an object that is not a screen.
    virtual void Close(Handle<SceneObject> screen) = 0;
    virtual void Hide(Handle<SceneObject> screen, bool preload = false) = 0;

    virtual Handle<Component> TopDialog() const = 0;
    /// Of the layers Screen and InBattleScreen.
    virtual Handle<Component> TopScreen() const = 0;
    virtual bool AnyVisibleDialog() const = 0;
    /// Returns to the full screen before the present one, if there is one.
    virtual void GoBack() = 0;

protected:
    virtual Handle<SceneObject> ShowTemplate(std::string name, ScreenClass screenClass, const GuiScreenType& type,
                                             bool preload) = 0;
    virtual Handle<SceneObject> FindScreen(std::string_view name) const = 0;

private:
    template <class T>
    static Handle<T> ComponentOf(const Handle<SceneObject>& screen) {
        return screen ? screen->GetComponent<T>() : nullptr;
    }
};

} // namespace kovar

/*
 * Registers screens' templates and builds screens from them. Add files the builder as a resource
 * under the template's name, and the class in a per-engine map under the class's name, so Create
 * and Exists look up by the one and FindClass by the other.
 */
#include "ui/framework/gui_screen.h"

#include "engine/canvas/rect_transform.h"
#include "engine/core/console.h"
#include "engine/scene/per_engine.h"
#include "engine/scene/resources.h"

#include <map>

namespace kovar {

namespace {

// The keys only view the class names, so the text behind a ScreenClass's Name has to outlive its
// entry.
const PerEngine<std::map<std::string_view, ScreenClass>> Classes;

std::string ResourcePath(std::string_view name) {
    return fmt::format("Screens/{}", name);
}

} // namespace

void ScreenTemplates::Add(std::string_view name, const ScreenClass& screenClass, Template build) {
    // A class registered under two template names has one entry here, the later one.
    Classes->insert_or_assign(screenClass.Name, screenClass);
    Resources::AddTemplate(ResourcePath(name), [build = std::move(build)](SceneObject& root) {
        RectTransform::Of(root).Stretch();
        build(root);
    });
}

std::optional<ScreenClass> ScreenTemplates::FindClass(std::string_view className) {
    const auto found = Classes->find(className);
    return found == Classes->end() ? std::nullopt : std::optional(found->second);
}

bool ScreenTemplates::Exists(std::string_view name) {
    return static_cast<bool>(Resources::FindTemplate(ResourcePath(name)));
}

Handle<SceneObject> ScreenTemplates::Create(std::string_view name, SceneObject& parent, bool active) {
    const Template build = Resources::FindTemplate(ResourcePath(name));
    if (!build) {
        Console::Error("Cannot find screen {}", name);
        return nullptr;
    }
    const auto buildNamed = [&](SceneObject& root) {
        build(root);
        root.SetName(std::string(name));
        // Switched off while still being built, so that it does not wake once Instantiate is done.
        if (!active) {
            root.SetActive(false);
        }
    };
    return Instantiate(buildNamed, &parent);
}

} // namespace kovar

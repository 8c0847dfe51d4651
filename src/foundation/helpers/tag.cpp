/*
 * Keeps, for each engine, a map from tag text to the Tag components that carry it. Waking adds a
 * component under each of its texts and destruction removes it, while the searches read the map
 * and warn when they find nothing.
 */
#include "foundation/helpers/tag.h"

#include "engine/core/console.h"
#include "engine/scene/per_engine.h"

#include <algorithm>
#include <map>

namespace kovar {
namespace {

// std::less<> lets a string_view be looked up without building a string. Entries are not erased
// when their last carrier goes, so an empty list means that the tag was once in use.
const PerEngine<std::map<std::string, std::vector<Handle<Tag>>, std::less<>>> Registry;

std::vector<Handle<Tag>>* Carriers(std::string_view text) {
    const auto found = Registry->find(text);
    return found == Registry->end() ? nullptr : &found->second;
}

} // namespace

void Tag::Wake() {
    TagRegistry::AddObject(*this);
}

void Tag::OnDestroy() {
    TagRegistry::RemoveObject(*this);
}

void TagRegistry::AddObject(Tag& tag) {
    for (const std::string& text : tag.Tags) {
        std::vector<Handle<Tag>>& carriers = (*Registry)[text];
        // Keeps a component from being listed twice when its Tags repeat a text or it is added
        // again.
        if (std::ranges::find(carriers, &tag, &Handle<Tag>::Get) == carriers.end()) {
            carriers.emplace_back(tag);
        }
    }
}

void TagRegistry::RemoveObject(Tag& tag) {
    // Goes through every list instead of tag.Tags, which is public and may have changed since the
    // component was added.
    for (auto& [text, carriers] : *Registry) {
        std::erase(carriers, &tag);
    }
}

Handle<SceneObject> TagRegistry::GetObjectByTag(std::string_view text) {
    if (const auto* carriers = Carriers(text); carriers && !carriers->empty()) {
        return carriers->front()->Object();
    }
    Console::Warning("Object with custom tag: {} not found", text);
    return nullptr;
}

// Points at the live list, which changes as tags wake and are destroyed. Copy it before a loop
// that may do either.
const std::vector<Handle<Tag>>* TagRegistry::GetObjectsByTag(std::string_view text) {
    const auto* carriers = Carriers(text);
    if (!carriers) {
        Console::Warning("Objects with custom tag: {} not found", text);
    }
    return carriers;
}

Handle<SceneObject> TagRegistry::detail::GetObjectForComponent(std::string_view text) {
    // An unknown tag is reported below; one whose list has become empty is reported by
    // GetObjectByTag. Either way there is one warning.
    if (Carriers(text)) {
        return GetObjectByTag(text);
    }
    Console::Warning("Can't find object with custom tag = {}", text);
    return nullptr;
}

} // namespace kovar

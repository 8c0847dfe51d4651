#include "ui/framework/widgets/content_list.h"

#include "engine/core/console.h"
#include "ui/framework/widgets/ui_toggle.h"

namespace kovar {
namespace {

/// Destruction waits for the end of the frame, but the item's place and its toggles' ids must be free for a refill now.
void Discard(SceneObject& item) {
    for (const Handle<UiToggle>& toggle : item.GetComponentsInChildren<UiToggle>(Search::IncludeInactive)) {
        toggle->LeaveGroup();
    }
    item.SetActive(false);
    item.SetParent(nullptr, Keep::LocalPose);
    Destroy(item);
}

} // namespace

void ContentList::RemoveAllItems(bool isDestroyItems) {
    for (const Component* item : _group.RemoveAllItems<Component>()) {
        if (isDestroyItems) {
            Discard(item->Object());
        }
    }
}

SceneObject& ContentList::CreateObject(const Template& itemTemplate) const {
    SceneObject& object = Instantiate(itemTemplate ? itemTemplate : ItemDefaultTemplate, &*Container);
    object.SetActive(true);
    return object;
}

bool ContentList::CheckIdIsFree(std::string_view itemId) const {
    if (Contains(itemId)) {
        Console::Error("Already contains itemId = {}", itemId);
        return false;
    }
    return true;
}

} // namespace kovar

#pragma once

#include "engine/scene/component.h"
#include "foundation/toolkit/group.h"

namespace kovar {

/// A ready-made item for a ContentList.
class ContentItem : public Component, public IGroupItem {
public:
    GroupItem& GetGroupItem() override { return _groupItem; }

private:
    GroupItem _groupItem{*this};
};

/// Makes the items of a list or a grid from a template, and finds them by id. An item is a component that implements
/// IGroupItem, on its template's root; it leaves the list when it is destroyed. Asking for an item as a type that it is
/// not throws.
class ContentList : public Component {
public:
    /// The parent of the items.
    Handle<SceneObject> Container;
    Template ItemDefaultTemplate;

    int ItemsCount() const { return _group.ItemsCount(); }
    bool HasItems() const { return _group.HasItems(); }
    bool Contains(std::string_view itemId) const { return _group.Contains(itemId); }
    bool Contains(IGroupItem* item) const { return _group.Contains(item); }

    /// Makes an active item without listing it.
    template <class T>
    T& CreateItem(const Template& itemTemplate = {}) {
        return *CreateObject(itemTemplate).GetComponent<T>();
    }

    /// If the id is taken it logs an error, makes nothing and gives null.
    template <class T>
    Handle<T> AddItem(std::string itemId, const Template& itemTemplate = {}) {
        if (!CheckIdIsFree(itemId)) {
            return nullptr;
        }
        T& item = CreateItem<T>(itemTemplate);
        item.GetGroupItem().SetId(std::move(itemId));
        AddItem(&item);
        return item;
    }

    /// Under the id that it carries. Nothing happens for null, or if the id is taken.
    void AddItem(IGroupItem* item) { _group.AddItem(item); }

    /// Its object stays. Null for an unknown id.
    template <class T>
    Handle<T> RemoveItem(std::string_view itemId) {
        IGroupItem* item = _group.RemoveItem(itemId);
        return item ? &dynamic_cast<T&>(*item) : nullptr;
    }

    /// Items that are to be destroyed leave the container at once.
    void RemoveAllItems(bool isDestroyItems);

    /// Their objects stay.
    template <class T>
    std::vector<T*> RemoveAllItems() {
        return _group.RemoveAllItems<T>();
    }

    template <class T>
    Handle<T> GetItem(std::string_view itemId) const {
        return _group.GetItem<T>(itemId);
    }

    /// In the order of adding. The pointers hold for this frame.
    template <class T>
    std::vector<T*> GetItems() const {
        return _group.GetItems<T>();
    }

    /// The objects of the old items stay.
    template <class T>
    void SetItems(const std::vector<std::string>& itemIds) {
        RemoveAllItems(false);
        for (const std::string& id : itemIds) {
            AddItem<T>(id);
        }
    }

    template <class T, class Action>
    void Foreach(Action action) const {
        for (T* item : GetItems<T>()) {
            action(*item);
        }
    }

private:
    SceneObject& CreateObject(const Template& itemTemplate) const;
    bool CheckIdIsFree(std::string_view itemId) const;

    Group _group;
};

class ToggledContentList : public ContentList {};

} // namespace kovar

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovar {

class GroupBase;
class GroupItem;

/// Something that can be kept in a Group. It holds its record for its whole life:
///
///     GroupItem& GetGroupItem() override { return _groupItem; }
///     GroupItem _groupItem{*this};
class IGroupItem {
public:
    virtual ~IGroupItem() = default;
    virtual GroupItem& GetGroupItem() = 0;
};

/// An item's membership: its id, and the one group that it is in. It leaves the group when it is destroyed.
class GroupItem {
public:
    explicit GroupItem(IGroupItem& item, std::optional<std::string> id = {}) : _id(std::move(id)), _item(item) {}
    GroupItem(const GroupItem&) = delete;
    GroupItem& operator=(const GroupItem&) = delete;
    ~GroupItem() { RemoveFromGroup(); }

    const std::optional<std::string>& Id() const { return _id; }
    IGroupItem& Item() const { return _item; }

    /// The record leaves its group and joins it again under the new id.
    void SetId(std::optional<std::string> id);
    /// Leaves the old group. Without an id, or with one that is taken in `group`, the record is then in none.
    void AddToGroup(GroupBase* group);
    void RemoveFromGroup();
    /// Only if that is its group.
    void RemoveFromGroup(const GroupBase* group);

private:
    friend class GroupBase;

    GroupBase* _group = nullptr;
    std::optional<std::string> _id;
    IGroupItem& _item;
};

/// The records of a Group, in the order in which they joined.
class GroupBase {
public:
    GroupBase() = default;
    GroupBase(const GroupBase&) = delete;
    GroupBase& operator=(const GroupBase&) = delete;
    ~GroupBase() { RemoveAllItems(); }

    /// Does nothing for null, for a record without an id, or if the id is taken.
    void AddGroupItem(GroupItem* record);
    GroupItem* RemoveItem(std::string_view id);
    void RemoveAllItems();

    GroupItem* GetGroupItem(std::string_view id) const;
    std::vector<GroupItem*> GetGroupItems() const { return _itemIds; }
    int GetGroupItemsCount() const { return static_cast<int>(_itemIds.size()); }

private:
    std::vector<GroupItem*> _itemIds;
};

/// A set of items by id, which does not own them. An item can rename itself or leave on its own.
/// Asking for an item as a type that it is not throws std::bad_cast.
class Group {
public:
    bool HasItems() const { return ItemsCount() > 0; }
    int ItemsCount() const { return _group.GetGroupItemsCount(); }

    void AddItem(IGroupItem* item);
    /// Both return what was removed, or null.
    IGroupItem* RemoveItem(IGroupItem* item);
    IGroupItem* RemoveItem(std::string_view id);
    void RemoveAllItems() { _group.RemoveAllItems(); }

    template <class T>
    std::vector<T*> RemoveAllItems() {
        std::vector<T*> items = GetItems<T>();
        RemoveAllItems();
        return items;
    }

    template <class T = IGroupItem>
    T* GetItem(std::string_view id) const {
        const GroupItem* record = _group.GetGroupItem(id);
        return record ? &dynamic_cast<T&>(record->Item()) : nullptr;
    }

    template <class T>
    std::vector<T*> GetItems() const {
        std::vector<T*> items;
        for (const GroupItem* record : _group.GetGroupItems()) {
            items.push_back(&dynamic_cast<T&>(record->Item()));
        }
        return items;
    }

    bool Contains(std::string_view id) const { return _group.GetGroupItem(id) != nullptr; }
    /// Whether anything is held under this item's id.
    bool Contains(IGroupItem* item) const;

private:
    GroupBase _group;
};

} // namespace kovar

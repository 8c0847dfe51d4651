/*
 * Keeps the links between records and groups consistent in both directions: a record points at its
 * group, and the group lists the record. Joining goes through GroupBase::AddGroupItem and leaving
 * through GroupBase::RemoveItem or RemoveAllItems, which change both sides together. Records are
 * found by id, so an id may change only while its record is in no group. Group translates between
 * items and their records.
 */
#include "foundation/toolkit/group.h"

#include <algorithm>

namespace kovar {

void GroupItem::SetId(std::optional<std::string> id) {
    if (id == _id) {
        return;
    }
    // Remembered first, because leaving clears _group. The record has to leave under its old id,
    // by which RemoveItem finds it.
    GroupBase* const group = _group;
    RemoveFromGroup();
    _id = std::move(id);
    AddToGroup(group);
}

void GroupItem::AddToGroup(GroupBase* group) {
    if (group == _group) {
        return;
    }
    RemoveFromGroup();
    if (group) {
        group->AddGroupItem(this);
    }
}

void GroupItem::RemoveFromGroup() {
    if (_group && _id) {
        _group->RemoveItem(*_id);
    }
}

void GroupItem::RemoveFromGroup(const GroupBase* group) {
    if (group == _group) {
        RemoveFromGroup();
    }
}

void GroupBase::AddGroupItem(GroupItem* record) {
    if (!record || !record->_id || GetGroupItem(*record->_id)) {
        return;
    }
    // Comes after the checks, so a record that is refused here keeps its present group.
    record->RemoveFromGroup();
    record->_group = this;
    _itemIds.push_back(record);
}

GroupItem* GroupBase::RemoveItem(std::string_view id) {
    GroupItem* const record = GetGroupItem(id);
    if (record) {
        std::erase(_itemIds, record);
        record->_group = nullptr;
    }
    return record;
}

void GroupBase::RemoveAllItems() {
    // Without this, a record that outlives the group would call into it from its own destructor.
    for (GroupItem* record : _itemIds) {
        record->_group = nullptr;
    }
    _itemIds.clear();
}

GroupItem* GroupBase::GetGroupItem(std::string_view id) const {
    const auto found = std::ranges::find_if(_itemIds, [id](const GroupItem* record) { return record->_id == id; });
    return found == _itemIds.end() ? nullptr : *found;
}

void Group::AddItem(IGroupItem* item) {
    if (item) {
        _group.AddGroupItem(&item->GetGroupItem());
    }
}

IGroupItem* Group::RemoveItem(IGroupItem* item) {
    if (!item) {
        return nullptr;
    }
    const std::optional<std::string>& id = item->GetGroupItem().Id();
    return id ? RemoveItem(*id) : nullptr;
}

IGroupItem* Group::RemoveItem(std::string_view id) {
    const GroupItem* record = _group.RemoveItem(id);
    return record ? &record->Item() : nullptr;
}

bool Group::Contains(IGroupItem* item) const {
    if (!item) {
        return false;
    }
    const std::optional<std::string>& id = item->GetGroupItem().Id();
    return id && Contains(*id);
}

} // namespace kovar

/*
 * Registers the entities, events, commands and scenes that a game networks, and finds them again
 * by id, name or index. Each registration also appends a line to a text description that includes
 * wire formats, so the text depends on the order of the calls as well as on their content.
 * Registration should therefore run in the same order on all peers that compare it.
 */
#include "engine/net/schema.h"

#include "engine/net/field_codec.h"
#include "engine/net/network_error.h"

#include <fmt/format.h>

namespace kovar::net {
namespace {

template <class Entry>
void Insert(std::map<int, Entry>& entries, int id, Entry entry, std::string_view name) {
    // emplace leaves an existing entry alone, so the first holder of an id stays registered when
    // this throws.
    if (!entries.emplace(id, entry).second) {
        throw NetworkError(fmt::format("The id {} of {} is already in the schema", id, name));
    }
}

template <class Entry>
const Entry* Find(const std::map<int, Entry>& entries, int id) {
    const auto found = entries.find(id);
    return found == entries.end() ? nullptr : &found->second;
}

} // namespace

void Schema::Add(EntityEntry entry, std::string_view key) {
    // Inserted before the text grows, so a duplicate id adds nothing to the description.
    Insert(_entities, entry.Template.Value, entry, entry.Template.Path);
    _description += fmt::format("entity {} {} {}", entry.Template.Value, entry.Template.Path, key);
    // A throwaway state, made just to list its properties with their formats and recipients.
    const std::shared_ptr<EntityState> state = entry.MakeState();
    for (const Property* property : state->Properties()) {
        _description += fmt::format(" {}:{}>{}", property->Path(), property->WireFormat(),
                                    static_cast<int>(property->Options().To));
    }
    _description += '\n';
}

void Schema::Add(EventEntry entry, std::string_view key) {
    const EventType& type = *entry.Type;
    Insert(_events, type.Id, entry, type.Name);
    _description += fmt::format("event {} {} {}{}\n", type.Id, type.Name, key, FieldFormatsText(*entry.Make()));
}

void Schema::Add(CommandMaker make, std::string_view key) {
    // The type is known only through an instance, so one is made here and discarded.
    const std::unique_ptr<Command> command = make.Make();
    const CommandType& type = command->GetType();
    Insert(_commands, type.Id, make, type.Name);
    _description += fmt::format("command {} {} {}{} ->{}\n", type.Id, type.Name, key,
                                FieldFormatsText(command->InputFields()), FieldFormatsText(command->ResultFields()));
}

void Schema::AddScene(std::string_view name) {
    if (GetSceneIndex(name) >= 0) {
        throw NetworkError(fmt::format("The scene {} is already in the schema", name));
    }
    _scenes.emplace_back(name);
    _description += fmt::format("scene {}\n", name);
}

const Schema::EntityEntry* Schema::FindEntity(int templateId) const {
    return Find(_entities, templateId);
}

const Schema::EventEntry* Schema::FindEvent(int typeId) const {
    return Find(_events, typeId);
}

std::unique_ptr<Command> Schema::MakeCommand(int typeId) const {
    const CommandMaker* make = Find(_commands, typeId);
    return make ? make->Make() : nullptr;
}

std::unique_ptr<Command> Schema::MakeCommand(int typeId, std::unique_ptr<Command> spare) const {
    // A spare of another type is freed on return, and the result is a new command or null.
    if (!spare || spare->GetType().Id != typeId) {
        return MakeCommand(typeId);
    }
    Find(_commands, typeId)->Renew(*spare);
    return spare;
}

int Schema::GetSceneIndex(std::string_view name) const {
    const auto found = std::ranges::find(_scenes, name);
    return found == _scenes.end() ? -1 : static_cast<int>(found - _scenes.begin());
}

std::string_view Schema::GetSceneName(int index) const {
    // The view points into _scenes, so a later AddScene may invalidate it.
    return index >= 0 && index < std::ssize(_scenes) ? std::string_view(_scenes[index]) : std::string_view();
}

} // namespace kovar::net

#pragma once

#include "engine/core/handle.h"
#include "engine/net/command.h"
#include "engine/net/entity_state.h"
#include "engine/net/event_listener.h"
#include "engine/net/network_event.h"
#include "engine/scene/component.h"

#include <map>

namespace kovar::net {

/// All that a game sends over the network. Peers can talk only if their schemas are alike in every field and range.
/// A `key` is any text that identifies a type beyond its fields; change it when the type's meaning changes. Adding an
/// id twice throws NetworkError.
class Schema {
public:
    struct EntityEntry {
        TemplateId Template;
        std::shared_ptr<EntityState> (*MakeState)();
    };

    struct EventEntry {
        const EventType* Type;
        std::unique_ptr<NetworkEvent> (*Make)();
        /// Does nothing unless `listener` is of a class that hears this event.
        void (*Dispatch)(const NetworkEvent& event, Component& listener);
    };

    template <class TState>
    void AddEntity(TemplateId id, std::string_view key) {
        Add(EntityEntry{id, []() -> std::shared_ptr<EntityState> { return std::make_shared<TState>(); }}, key);
    }

    /// The event reaches every listener that implements EventListener<TEvent>, or, if `Listeners` are given, every
    /// one of those classes of component, each with a method `OnEvent(const TEvent&)`.
    template <class TEvent, class... Listeners>
    void AddEvent(std::string_view key) {
        const auto dispatch = [](const NetworkEvent& event, Component& listener) {
            if constexpr (sizeof...(Listeners) == 0) {
                Deliver(static_cast<const TEvent&>(event), dynamic_cast<EventListener<TEvent>*>(&listener));
            } else {
                (Deliver(static_cast<const TEvent&>(event), dynamic_cast<Listeners*>(&listener)), ...);
            }
        };
        Add(EventEntry{&TEvent::Type, Make<NetworkEvent, TEvent>, dispatch}, key);
    }

    template <class TCommand>
    void AddCommand(std::string_view key) {
        Add(CommandMaker{Make<Command, TCommand>, Renew<TCommand>}, key);
    }

    /// Its index is the number of scenes added before it.
    void AddScene(std::string_view name);

    /// Each gives null for an unknown id.
    const EntityEntry* FindEntity(int templateId) const;
    const EventEntry* FindEvent(int typeId) const;
    std::unique_ptr<Command> MakeCommand(int typeId) const;
    /// The same, but `spare`, if it is of that type, comes back as new instead of new memory being taken.
    std::unique_ptr<Command> MakeCommand(int typeId, std::unique_ptr<Command> spare) const;

    /// -1 for an unknown name.
    int GetSceneIndex(std::string_view name) const;
    /// Empty for an unknown index.
    std::string_view GetSceneName(int index) const;

    /// All of it as text, a line for each thing added.
    const std::string& Description() const { return _description; }

private:
    struct CommandMaker {
        std::unique_ptr<Command> (*Make)();
        /// Makes a command of the type as it was when new.
        void (*Renew)(Command& command);
    };

    template <class Base, class T>
    static std::unique_ptr<Base> Make() {
        return std::make_unique<T>();
    }

    template <class T>
    static void Renew(Command& command) {
        static_cast<T&>(command) = T();
    }

    template <class TEvent, class Listener>
    static void Deliver(const TEvent& event, Listener* listener) {
        if (listener) {
            listener->OnEvent(event);
        }
    }

    void Add(EntityEntry entry, std::string_view key);
    void Add(EventEntry entry, std::string_view key);
    void Add(CommandMaker make, std::string_view key);

    std::map<int, EntityEntry> _entities;
    std::map<int, EventEntry> _events;
    std::map<int, CommandMaker> _commands;
    std::vector<std::string> _scenes;
    std::string _description;
};

} // namespace kovar::net

#pragma once

#include "engine/core/ordered_map.h"
#include "engine/io/record.h"

namespace kovar {

namespace S {

/// Everything that is kept of one player.
struct UserProfile {
    /// See Guid::ToBytes.
    std::optional<Bytes> UserId;
    /// Of the last command applied.
    int CommandSerialNumber = 0;
    /// Each module's serialised state under its class's name. Entries that are no module's are carried along.
    std::optional<OrderedMap<Bytes>> ModulesDict = OrderedMap<Bytes>();
    int Version = 0;
    int SerializationVersion = 0;
    std::uint32_t SharedLogicVersion = 0;

    KOVAR_FIELDS(AtKey<1>, UserId, CommandSerialNumber, ModulesDict, Version, SerializationVersion, SharedLogicVersion)
};

/// A command's argument record with its identity.
struct CommandContainer {
    int CommandId = 0;
    NullableString DebugInfo;
    EmbeddedDocument CommandData;

    KOVAR_FIELDS(AtKey<1>, CommandId, DebugInfo, CommandData)
};

struct ModuleData {
    NullableString ModuleName;
    std::optional<Bytes> Data;

    KOVAR_FIELDS(ModuleName, Data)
};

} // namespace S

struct Command {
    /// The only time that the modules know.
    Ticks Timestamp = 0;
    int SerialNumber = 0;
    /// An S::CommandContainer.
    Bytes SerializedCommandData;

    KOVAR_FIELDS(Timestamp, SerialNumber, SerializedCommandData)
};

/// The shared logic's command, where a stored command (SaveSystem::Command) is about as well.
namespace SharedLogicBase {
using Command = kovar::Command;
} // namespace SharedLogicBase

struct CommandBatch {
    std::vector<Command> commandsList;
    /// Of the profile after the last command.
    int controlHash = 0;
    std::uint32_t SharedLogicCrc = 0;
    std::uint32_t DefinitionsVersion = 0;
    bool IsEditor = false;

    KOVAR_FIELDS(commandsList, controlHash, SharedLogicCrc, DefinitionsVersion, IsEditor)
};

struct EmptyState {
    KOVAR_FIELDS()
};

} // namespace kovar

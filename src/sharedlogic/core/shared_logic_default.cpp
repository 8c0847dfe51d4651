/*
 * Runs a player's profile as a set of modules. Construction makes the modules in a container and
 * gives each its stored bytes or a default state; numbered commands then change them through the
 * command table. The live state sits in the modules, and the profile's module map catches up only
 * when SerializedState runs, which is why both the control hash and the snapshot for a rollback go
 * through it. Serial number, player id and version are read and written in the profile itself.
 */
#include "sharedlogic/core/shared_logic_default.h"

#include "engine/core/console.h"
#include "engine/core/date_time.h"
#include "engine/core/strings.h"
#include "foundation/injection/features.h"
#include "sharedlogic/core/hash_utils.h"
#include "sharedlogic/core/shared_logic_utils.h"
#include "sharedlogic/definitions/definitions.h"

#include <algorithm>

namespace kovar {

SharedLogicDefault::SharedLogicDefault(std::shared_ptr<S::UserProfile> profile, const IGameDefinitions& definitions,
                                       const SharedLogicUtils& classes, IFeature* feature)
    : _state(std::move(profile)), _classes(classes), _serializer(&Serializer::Implementation()) {
    if (!_state || !_state->ModulesDict) {
        throw std::invalid_argument("The profile has no module map");
    }
    // The feature visits the container before the engine registers anything in it and before any
    // module is resolved.
    if (feature) {
        feature->Visit(_container);
    }
    InitDependencyInjection(definitions);
    GiveModulesTheirStates();
}

void SharedLogicDefault::InitDependencyInjection(const IGameDefinitions& definitions) {
    _container.RegisterInstance<ISharedLogic>(this);
    _container.RegisterInstance<IScheduledActionCaller>(this);
    definitions.RegisterDefsInContainer(_container);
    // Every module is registered before the first is resolved, since a module may ask for one that
    // comes later in the list.
    for (const ModuleType& type : _classes.SerializableModules) {
        type.Register(_container);
    }
    for (const ModuleType& type : _classes.SerializableModules) {
        const Handle<ISharedLogicModule> module = type.Resolve(_container);
        // When a module's constructor throws a std::exception, its provider logs the cause and
        // returns null. Here that stops the construction, so no engine runs with a module missing.
        if (!module) {
            const std::string message = fmt::format("Can't resolve module: {}", type.Class.FullName());
            Console::Error("{}", message);
            throw ContainerException(message);
        }
        _modules.push_back({type.Class.Name(), module.Get()});
        module->OnDependenciesResolved();
    }
}

void SharedLogicDefault::GiveModulesTheirStates() {
    // Sorts a copy, because _modules must keep its own order, in which SerializedState adds
    // entries to a new profile. The sort is stable: priorities 1, 5, 1 for A, B, C give the order
    // B, A, C.
    std::vector<NamedModule> byPriority = _modules;
    std::ranges::stable_sort(byPriority, std::greater(),
                             [](auto& entry) { return entry.Module->MakeDefaultStatePriority(); });
    for (const auto& [name, module] : byPriority) {
        // A module without an entry, as in a new profile, starts from its default. On a rollback
        // each module has an entry, because the snapshot wrote them all.
        if (const Bytes* stored = _state->ModulesDict->Find(name)) {
            ReadAtField(name, [&] { module->SetSerializedState(*stored); });
        } else {
            module->MakeDefaultState();
        }
    }
}

void SharedLogicDefault::RegisterModulesInContainer(kovar::Container& clientContainer) {
    for (const ModuleType& type : _classes.SerializableModules) {
        type.Publish(_container, clientContainer);
    }
}

std::span<const ModuleType> SharedLogicDefault::SerializableModules() const {
    return _classes.SerializableModules;
}

Guid SharedLogicDefault::PlayerId() const {
    // A missing id and one that cannot be read end in the same exception.
    const auto id = _state->UserId ? Guid::FromBytes(*_state->UserId) : std::nullopt;
    if (!id) {
        throw std::invalid_argument("The profile's user id is not 16 bytes long");
    }
    return *id;
}

std::optional<ISharedLogic::CommandResult> SharedLogicDefault::ProcessIfNew(const Command& command) {
    // Read before any check, so malformed bytes throw even for a command that would be skipped,
    // and before anything has changed.
    const auto container = _serializer->Deserialize<std::optional<S::CommandContainer>>(command.SerializedCommandData);
    // If the last number applied is 7, then 7 and below are skipped as already done, 8 runs, and 9
    // throws LOST_COMMANDS.
    if (command.SerialNumber <= CommandSerialNumber()) {
        return std::nullopt;
    }
    if (command.SerialNumber != CommandSerialNumber() + 1) {
        throw SharedLogicException(SharedLogicExceptionType::LOST_COMMANDS,
                                   fmt::format("Some commands were lost. State command serial number: {} current "
                                               "command serial number: {} command type: {}",
                                               CommandSerialNumber(), command.SerialNumber,
                                               GetCommandType(container.value()).FullName()));
    }
    // The number is taken before the command runs, so a command that throws has used it up unless
    // the caller restores the profile, as Atomically does.
    SetCommandSerialNumber(command.SerialNumber);
    if (command.Timestamp < 0 || command.Timestamp > MaxDateTimeTicks) {
        throw std::out_of_range("The command's timestamp is not a date");
    }
    _commandTimestamp = command.Timestamp;
    // A null record does nothing, yet it has moved the serial number and the timestamp.
    if (!container) {
        return std::nullopt;
    }
    return std::make_optional(ProcessAutoCommand(*container));
}

void SharedLogicDefault::ApplyCommands(std::span<const Command> commands) {
    // Checks only that the numbers within the batch rise by one, starting from whatever the first
    // one is. The counter has 64 bits, so stepping past the largest int does not overflow.
    std::int64_t expected = commands.empty() ? 0 : commands.front().SerialNumber;
    for (const Command& command : commands) {
        if (command.SerialNumber != expected) {
            throw SharedLogicException(
                SharedLogicExceptionType::WRONG_COMMANDS_ORDER,
                fmt::format(
                    "Wrong commands order. Commands in packet: {} 'for loop' index: {} actual serial number: {}",
                    commands.size(), expected, command.SerialNumber));
        }
        // A gap is noticed only when the loop reaches it, so the commands before it stay applied
        // unless the caller wraps the batch in Atomically.
        Process(command);
        ++expected;
    }
}

void SharedLogicDefault::Atomically(const std::function<void()>& commands) {
    // The snapshot includes the modules' live states, since SerializedState collects them first.
    const Bytes before = SerializedState();
    OnCheckpoint.Raise();
    try {
        commands();
    } catch (...) {
        *_state = _serializer->Deserialize<S::UserProfile>(before);
        // Restoring the profile is not enough, as the modules hold states of their own and must
        // read them again. The module objects stay the same. OnRollback comes afterwards, so calls
        // scheduled during this reading are dropped too.
        GiveModulesTheirStates();
        OnRollback.Raise();
        throw;
    }
}

ISharedLogic::CommandResult SharedLogicDefault::ProcessAutoCommand(const S::CommandContainer& container) {
    const CommandType* type = FindCommandType(container.CommandId);
    // An entry in the command table may lack an Execute, and such a command is refused like an
    // unknown id.
    if (!type || !type->Execute) {
        throw std::logic_error("Wrong command id. dump=" + ToJson(container));
    }
    if (!_container.Resolve({type->Module})) {
        throw std::logic_error(fmt::format("Module {} not found. dump={}", type->Module.Name(), ToJson(container)));
    }
    return type->Execute(*this, container.CommandData);
}

const CommandType* SharedLogicDefault::FindCommandType(int identity) const {
    const auto found = _classes.CommandCodeToType.find(identity);
    return found == _classes.CommandCodeToType.end() ? nullptr : &found->second;
}

const CommandType& SharedLogicDefault::GetCommandType(const S::CommandContainer& container) const {
    const CommandType* type = FindCommandType(container.CommandId);
    if (!type) {
        throw std::out_of_range(fmt::format("No command has the id {}", container.CommandId));
    }
    return *type;
}

Bytes SharedLogicDefault::SerializedState() {
    for (const auto& [name, module] : _modules) {
        // Changes the profile as well as reading it: each module's entry is overwritten or added,
        // while entries that belong to no module stay as they are.
        _state->ModulesDict.value()[name] = module->SerializedState();
    }
    return _serializer->Serialize(*_state);
}

int SharedLogicDefault::GetStateControlHash() {
    // Profiles that differ only in user id, command serial number or shared logic version get the
    // same hash, because these three are swapped for defaults while it is computed. Version and
    // SerializationVersion still count.
    S::UserProfile held{.UserId = Guid().ToBytes()};
    const auto swapIdentity = [&] {
        std::swap(held.UserId, _state->UserId);
        std::swap(held.CommandSerialNumber, _state->CommandSerialNumber);
        std::swap(held.SharedLogicVersion, _state->SharedLogicVersion);
    };
    swapIdentity();
    // The same swap run again puts the real values back, even if serialising throws.
    const ScopeExit restore(swapIdentity);
    return HashUtils::ComputeHash(SerializedState());
}

std::string SharedLogicDefault::StateInJson() {
    const auto member = [](std::string_view name, ConstValueRef value) {
        JsonNode node = JsonNode::Parse(ToJson(value));
        node.Name = name;
        return node;
    };
    JsonNode modules{.Kind = JsonNode::Kinds::Object, .Name = "modules"};
    // Taken from the live modules, whereas the header prints the profile as it stands, whose
    // module map may be older.
    for (const auto& [name, module] : _modules) {
        modules.Children.push_back(member(name, module->StateView()));
    }
    return JsonText({.Kind = JsonNode::Kinds::Object, .Children = {member("header", *_state), modules}},
                    {.Indented = true});
}

std::string SharedLogicDefault::CommandsInJson(std::span<const Command> commands) const {
    std::vector<std::string> entries;
    for (const Command& command : commands) {
        const auto container = _serializer->Deserialize<S::CommandContainer>(command.SerializedCommandData);
        const CommandType& type = GetCommandType(container);
        entries.push_back(
            fmt::format("\"{}\" : {}", type.FullName(), type.Describe(*_serializer, container.CommandData)));
    }
    // No commands give an empty string, not an empty object. Two commands of one type repeat the
    // same key.
    return entries.empty() ? "" : "{\r\n" + Strings::Join(entries, ",\r\n") + "\r\n}";
}

} // namespace kovar

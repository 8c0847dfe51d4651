#pragma once

#include "sharedlogic/core/i_shared_logic.h"

namespace kovar {

class IFeature;
class IGameDefinitions;
class ISharedLogicModule;
struct CommandType;
struct SharedLogicUtils;

/// The engine of the shared logic, for any game's modules, commands and definitions.
class SharedLogicDefault : public ISharedLogic {
public:
    /// Makes the modules, and gives each its stored state or a new player's. It works on `profile` itself.
    /// `definitions` and `classes` must outlive it. Throws if a module cannot be made or its state cannot be read.
    SharedLogicDefault(std::shared_ptr<S::UserProfile> profile, const IGameDefinitions& definitions,
                       const SharedLogicUtils& classes, IFeature* feature = nullptr);

    Event<const std::string&> OnLogMessage;

    /// Lets screens and services inject the modules.
    void RegisterModulesInContainer(kovar::Container& clientContainer);
    /// Throws std::out_of_range for an identity that is no record's.
    const CommandType& GetCommandType(const S::CommandContainer& container) const;

    void ApplyCommands(std::span<const Command> commands) override;
    void Atomically(const std::function<void()>& commands) override;
    Bytes SerializedState() override;
    int GetStateControlHash() override;

    int CommandSerialNumber() const override { return _state->CommandSerialNumber; }
    void SetCommandSerialNumber(int number) override { _state->CommandSerialNumber = number; }
    std::uint32_t SharedLogicVersion() const override { return _state->SharedLogicVersion; }
    void SetSharedLogicVersion(std::uint32_t version) override { _state->SharedLogicVersion = version; }
    Ticks CommandTimestamp() const override { return _commandTimestamp; }
    void SetCommandTimestamp(Ticks time) override { _commandTimestamp = time; }
    Guid PlayerId() const override;
    void SetPlayerId(const Guid& id) override { _state->UserId = id.ToBytes(); }
    std::string PlayerName() const override { return {}; }
    const ISerializer& Serializer() const override { return *_serializer; }
    void SetSerializer(const ISerializer& serializer) override { _serializer = &serializer; }
    kovar::Container& Container() override { return _container; }
    std::span<const ModuleType> SerializableModules() const override;

    void Log(const std::string& message) override { OnLogMessage.Raise(message); }
    std::string StateInJson() override;
    std::string CommandsInJson(std::span<const Command> commands) const override;

protected:
    /// Finds and calls the module's method. Throws if there is none.
    virtual CommandResult ProcessAutoCommand(const S::CommandContainer& container);
    const CommandType* FindCommandType(int identity) const;

private:
    struct NamedModule {
        std::string_view Name;
        ISharedLogicModule* Module;
    };

    std::optional<CommandResult> ProcessIfNew(const Command& command) override;
    void InitDependencyInjection(const IGameDefinitions& definitions);
    void GiveModulesTheirStates();

    std::shared_ptr<S::UserProfile> _state;
    const SharedLogicUtils& _classes;
    const ISerializer* _serializer;
    Ticks _commandTimestamp = 0;
    kovar::Container _container;
    /// Owned by the container; in the order of SerializableModules.
    std::vector<NamedModule> _modules;
};

} // namespace kovar

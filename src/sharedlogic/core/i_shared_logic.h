#pragma once

#include "engine/core/guid.h"
#include "foundation/injection/container.h"
#include "sharedlogic/core/records.h"
#include "sharedlogic/core/scheduled_action.h"

namespace kovar {

class ISerializer;
struct ModuleType;

enum class SharedLogicExceptionType { WRONG_COMMANDS_ORDER, LOST_COMMANDS, PROMO_CODE_ERROR };

class SharedLogicException : public std::runtime_error {
public:
    SharedLogicException(SharedLogicExceptionType type, const std::string& message)
        : std::runtime_error(message), ExceptionType(type) {}

    SharedLogicExceptionType ExceptionType;
};

namespace SharedLogicSettings {

/// Whether the modules' debug commands act. False until it is set for the running Engine.
bool IsDebug();
void SetIsDebug(bool isDebug);

} // namespace SharedLogicSettings

/// One player's profile as a set of modules that change only by commands. Two of these that start from the same profile
/// and definitions and run the same commands hold the same bytes. It knows no scene, clock or file.
class ISharedLogic : public Tracked, public IScheduledActionCaller {
public:
    /// What a command's method returned, if it returns anything.
    using CommandResult = std::optional<int>;

    virtual ~ISharedLogic() = default;

    /// Runs the command if it is the next by its serial number, and does nothing if it has run before. A gap throws
    /// SharedLogicException. What the module throws passes through; the serial number has advanced by then and the
    /// state may be half changed, so do not store the profile afterwards.
    ///
    /// `T` is void, CommandResult or int. An int is 0 for a command that had run before; asking it of a command that
    /// returns none throws.
    template <class T = void>
    T Process(const Command& command) {
        const std::optional<CommandResult> outcome = ProcessIfNew(command);
        if constexpr (std::is_same_v<T, int>) {
            return outcome ? outcome->value() : 0;
        } else if constexpr (!std::is_void_v<T>) {
            return outcome.value_or(std::nullopt);
        }
    }

    /// Processes each in turn, and throws SharedLogicException on reaching one that does not follow the one before.
    virtual void ApplyCommands(std::span<const Command> commands) = 0;

    /// Runs `commands`. If that throws, the profile and the scheduled events are as they were before.
    virtual void Atomically(const std::function<void()>& commands) = 0;

    /// The whole S::UserProfile.
    virtual Bytes SerializedState() = 0;
    /// Over the profile without its user id, serial number and logic version.
    virtual int GetStateControlHash() = 0;

    virtual int CommandSerialNumber() const = 0;
    virtual void SetCommandSerialNumber(int number) = 0;
    virtual std::uint32_t SharedLogicVersion() const = 0;
    virtual void SetSharedLogicVersion(std::uint32_t version) = 0;
    /// Of the command that is running, or that ran last.
    virtual Ticks CommandTimestamp() const = 0;
    virtual void SetCommandTimestamp(Ticks time) = 0;
    /// Throws unless the profile's id is 16 bytes long.
    virtual Guid PlayerId() const = 0;
    virtual void SetPlayerId(const Guid& id) = 0;
    virtual std::string PlayerName() const = 0;
    virtual const ISerializer& Serializer() const = 0;
    /// It must outlive this.
    virtual void SetSerializer(const ISerializer& serializer) = 0;

    /// Its own: the modules, the definitions' tables and itself.
    virtual kovar::Container& Container() = 0;
    virtual std::span<const ModuleType> SerializableModules() const = 0;

    /// The module that is or extends `T`; null if there is none.
    template <class T>
    Handle<T> GetModule() {
        return Container().Resolve<T>();
    }

    virtual void Log(const std::string& message) = 0;
    virtual std::string StateInJson() = 0;
    virtual std::string CommandsInJson(std::span<const Command> commands) const = 0;

protected:
    /// Empty if no command ran.
    virtual std::optional<CommandResult> ProcessIfNew(const Command& command) = 0;
};

} // namespace kovar

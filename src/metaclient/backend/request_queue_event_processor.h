#pragma once

#include "engine/core/ticks.h"
#include "engine/scene/component.h"
#include "engine/scene/per_engine.h"
#include "foundation/injection/dependency.h"

namespace kovar {

class Config;
class GenericMessageBoxScreen;
class GenericStatusMessage;
class Gui;
class IGameDefinitions;
class ILocalization;
class RequestQueue;
class SharedTime;
struct GenericMessageBoxDef;

namespace S {
enum class ResponseCode;
struct Response;
} // namespace S

/// Turns what the request queue reports into what the player sees. The first serious failure freezes the queue for good
/// and gets the only dialog. In local-state mode it does nothing.
class RequestQueueEventProcessor final : public Component, public Injectable {
public:
    /// Raised by the command processor, with the text of its failure.
    static inline const PerEngine<Event<const std::string&>> OnSharedLogicExceptionEvent;

    bool CriticalError() const { return _criticalError; }
    /// Empty unless the backend has announced maintenance.
    std::optional<Ticks> TimeToMaintenance() const;
    const std::string& PlatformMarketUri() const;

    /// A diagnostic: logs each page of the balance data that differs from the backend's.
    void RequestServerDefs();

private:
    void Start() override;
    void Update() override;

    void OnFailedRequest(const S::Response& response, const std::string& error);
    void OnConnectionRestored(const S::Response& response);
    void OnDefsUpdated();
    void OnSharedLogicException(const std::string& message);
    /// True the first time only.
    bool FreezeOnce();
    void StartMaintenance();

    GenericMessageBoxDef Dialog(std::string_view captionKey, std::string description) const;
    /// One that the player cannot dismiss.
    GenericMessageBoxDef LockedDialog(std::string_view captionKey, std::string description) const;
    void HashCheckMismatch(const S::Response& response) const;
    void ShowOldVersion() const;
    void ShowWrongSessionMessagebox(S::ResponseCode code) const;
    void ShowBannedMessage(const std::string& reason) const;
    void ShowMaintenanceMessagebox() const;
    void ShowDefaultCriticalServerError(const std::string& error) const;
    void ShowDefenitionsUpdatedMessage() const;
    void ShowConnectionProblem();
    void CloseConnectionProblemMessage();
    void UpdateStatusMessageText(Ticks remaining);
    void HideStatusMessage();

    Dependency<RequestQueue> _requestQueue{this};
    Dependency<ILocalization> _localization{this};
    Dependency<Config> _config{this};
    Dependency<Gui> _gui{this};
    Dependency<SharedTime> _sharedTime{this};
    Dependency<IGameDefinitions> _clientDefinitions{this};
    Handle<GenericMessageBoxScreen> _connectionProblemMessageBox;
    Handle<GenericStatusMessage> _statusMessage;
    std::optional<Ticks> _maintenanceBeginTimestamp;
    bool _criticalError = false;
};

} // namespace kovar

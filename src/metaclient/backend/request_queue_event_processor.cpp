/*
 * Listens to the request queue and the command processor and shows the player a dialog or a status
 * line for what they report. Completed responses take the lighter path: they set the maintenance
 * time and close the connection box. Failures, updated definitions, shared-logic errors and the
 * start of maintenance all pass through one gate, which freezes the queue and lets only the first
 * of them show a dialog. Update counts down to announced maintenance. Nothing is heard until Start
 * has subscribed.
 */
#include "metaclient/backend/request_queue_event_processor.h"

#include "engine/core/console.h"
#include "engine/io/json_record.h"
#include "engine/io/message_pack.h"
#include "engine/services/browser.h"
#include "engine/services/device.h"
#include "foundation/config/config.h"
#include "foundation/helpers/format_time.h"
#include "foundation/localization/localization.h"
#include "metaclient/backend/request_queue.h"
#include "metaclient/backend/shared_time.h"
#include "sharedlogic/definitions/definitions.h"
#include "ui/framework/dialogs/generic_message_box_screen.h"
#include "ui/framework/dialogs/generic_status_message.h"
#include "ui/framework/gui.h"

namespace kovar {
namespace {

constexpr bool IsIos = Device::OperatingSystem == Device::System::Ios;

// Walks the client's pages only, so a page that just the backend has goes unreported.
void ReportDifferences(const IGameDefinitions& client, const S::DefsData& backendPages) {
    Definitions backend;
    DefinitionsUtils::UpdateDefinitions(backendPages, backend);
    for (const std::string& page : client.PageNames()) {
        if (client.PageJson(page) != backend.PageJson(page)) {
            Console::Error("Definitions '{}' are different on client and server", page);
        }
    }
}

} // namespace

// Turns negative once the announced moment has passed; Update takes that as the signal to start
// maintenance.
std::optional<Ticks> RequestQueueEventProcessor::TimeToMaintenance() const {
    return _maintenanceBeginTimestamp ? std::optional(*_maintenanceBeginTimestamp - _sharedTime->Now()) : std::nullopt;
}

const std::string& RequestQueueEventProcessor::PlatformMarketUri() const {
    return IsIos ? _config->IosMarketUrl : _config->AndroidMarketUrl;
}

void RequestQueueEventProcessor::RequestServerDefs() {
    if (!_clientDefinitions) {
        Console::Error("Please register IGameDefinitions in ContainerHolder.Container. Use something like that: "
                       "container.RegisterCustom<IGameDefinitions>(() => "
                       "container.Resolve<DefinitionsContainer>().Defs);");
        return;
    }
    _requestQueue->SendRequest("DefsRequest", {.DefsRequest = S::DefsRequest{}},
                               [client = Handle<IGameDefinitions>(_clientDefinitions)](auto&, const auto& answer) {
                                   ReportDifferences(*client, FromMessagePack<S::DefsData>(answer.Data.value()));
                               });
}

void RequestQueueEventProcessor::Start() {
    BuildUp();
    // Without the subscriptions no maintenance time is ever set, so Update also returns at once in
    // this mode.
    if (_config->UseLocalState) {
        return;
    }
    _requestQueue->OnFailed.Subscribe(this, &RequestQueueEventProcessor::OnFailedRequest);
    _requestQueue->OnConnectionProblem.Subscribe(this, &RequestQueueEventProcessor::ShowConnectionProblem);
    _requestQueue->OnComplete.Subscribe(this, [this](const auto& response, auto&) { OnConnectionRestored(response); });
    _requestQueue->OnDefUpdate.Subscribe(this, &RequestQueueEventProcessor::OnDefsUpdated);
    OnSharedLogicExceptionEvent->Subscribe(this, &RequestQueueEventProcessor::OnSharedLogicException);
}

void RequestQueueEventProcessor::Update() {
    const std::optional<Ticks> remaining = TimeToMaintenance();
    if (!remaining) {
        return;
    }
    if (*remaining < 0) {
        StartMaintenance();
    } else {
        UpdateStatusMessageText(*remaining);
    }
}

void RequestQueueEventProcessor::OnFailedRequest(const S::Response& response, const std::string& error) {
    // Logged from a copy without its token, which must stay out of the logs. A failure is logged
    // even when an earlier one has already frozen the queue.
    S::Response withoutToken = response;
    withoutToken.Token.reset();
    Console::Warning("TaskInitRequestQueue: {} {}", ToJson(withoutToken), ToJson(error));
    if (!FreezeOnce()) {
        return;
    }
    switch (response.ResponseCode) {
        using enum S::ResponseCode;
    case HASH_CHECK_FAILED: HashCheckMismatch(response); break;
    case WRONG_CLIENT_VERSION: ShowOldVersion(); break;
    case LOST_COMMANDS:
    case WRONG_SESSION: ShowWrongSessionMessagebox(response.ResponseCode); break;
    case SERVER_MAINTENANCE: ShowMaintenanceMessagebox(); break;
    case BANNED: ShowBannedMessage(response.DebugInfo.value_or("")); break;
    default: ShowDefaultCriticalServerError(error);
    }
}

// Runs for each completed request, not just the first after a break. A response with no
// maintenance time leaves an earlier announcement in force.
void RequestQueueEventProcessor::OnConnectionRestored(const S::Response& response) {
    if (response.MaintenanceTimestamp > 0) {
        _maintenanceBeginTimestamp = response.MaintenanceTimestamp;
        // An announced time of 5,000 ticks read at 4,000 leaves 1,000: that is logged, and Update
        // shows the countdown. Read at 5,000 or later it leaves zero or less, and maintenance
        // starts now.
        if (const Ticks remaining = TimeToMaintenance().value_or(0); remaining > 0) {
            Console::Info("Maintenance begin in {}", FormatTime::Format({remaining}));
        } else {
            StartMaintenance();
        }
    }
    CloseConnectionProblemMessage();
}

void RequestQueueEventProcessor::OnDefsUpdated() {
    if (FreezeOnce()) {
        ShowDefenitionsUpdatedMessage();
    }
}

void RequestQueueEventProcessor::OnSharedLogicException(const std::string& message) {
    if (FreezeOnce()) {
        GenericMessageBoxScreen::Show(Dialog("SystemErrorException", message));
    }
}

bool RequestQueueEventProcessor::FreezeOnce() {
    // The old value decides: the first call gets false, goes on and returns true, while later ones
    // find true and stop. The flag goes up before Freeze, so a failure raised while freezing
    // cannot open a second dialog. No method lowers it again.
    if (std::exchange(_criticalError, true)) {
        return false;
    }
    _requestQueue->Freeze();
    CloseConnectionProblemMessage(); // its retry could no longer do anything
    return true;
}

// Reached from Update or straight from a response. Were Update left enabled, it would come back
// here each frame, as the remaining time stays negative. If another failure came first, the
// countdown still disappears but no second dialog opens.
void RequestQueueEventProcessor::StartMaintenance() {
    SetEnabled(false); // the countdown is over
    HideStatusMessage();
    if (FreezeOnce()) {
        ShowMaintenanceMessagebox();
    }
}

GenericMessageBoxDef RequestQueueEventProcessor::Dialog(std::string_view captionKey, std::string description) const {
    return {.Caption = _localization->Get(captionKey),
            .Description = std::move(description),
            .Template = *GenericMessageBoxScreen::DefaultTemplatePlayerIdOverride,
            .AutoHide = false};
}

GenericMessageBoxDef RequestQueueEventProcessor::LockedDialog(std::string_view captionKey,
                                                              std::string description) const {
    GenericMessageBoxDef dialog = Dialog(captionKey, std::move(description));
    dialog.CantClose = true;
    return dialog;
}

// The two states are logged only when DebugInfo parses; the player gets the same dialog either
// way.
void RequestQueueEventProcessor::HashCheckMismatch(const S::Response& response) const {
    try {
        const auto states = FromJson<S::HashMismatchInfo>(response.DebugInfo.value_or(""));
        Console::Info("Server state: {}", states.Server.value_or(""));
        Console::Info("Client state: {}", states.Client.value_or(""));
    } catch (const SerializationError&) { // the queue has logged it as it came
    }
    GenericMessageBoxScreen::Show(
        LockedDialog("SystemErrorHashMismatch", _localization->Get("SystemErrorHashMismatchDescription")));
}

void RequestQueueEventProcessor::ShowOldVersion() const {
    GenericMessageBoxDef dialog =
        LockedDialog("SystemErrorWrongVersionCaption",
                     _localization->Get(IsIos ? "SystemErrorWrongVersionIos" : "SystemErrorWrongVersionAndroid"));
    dialog.ShowIdentity = true;
    // The update button appears only when a store address is configured. The action keeps its own
    // copy of it, as it runs after this method has returned.
    if (const std::string address = PlatformMarketUri(); !address.empty()) {
        dialog.ButtonALabel = _localization->Get("SystemErrorWrongVersionUpdate");
        dialog.ButtonAAction = [address] { Browser::Open(address); };
    }
    GenericMessageBoxScreen::Show(dialog);
}

// The code's name follows the text in brackets, so LOST_COMMANDS and WRONG_SESSION share a dialog
// but can be told apart.
void RequestQueueEventProcessor::ShowWrongSessionMessagebox(S::ResponseCode code) const {
    GenericMessageBoxScreen::Show(
        LockedDialog("SystemServerErrorProcessingRequest",
                     fmt::format("{} ({})", _localization->Get("SystemServerErrorWrongSession"), EnumName(code))));
}

void RequestQueueEventProcessor::ShowBannedMessage(const std::string& reason) const {
    const std::string text =
        _localization->Format(reason.empty() ? "SystemUserBannedNoReasonDesc" : "SystemUserBannedDesc", reason);
    GenericMessageBoxScreen::Show(
        LockedDialog("SystemUserBannedCaption", fmt::format("{}\nID={}.", text, _requestQueue->PlayerId().ToString())));
}

void RequestQueueEventProcessor::ShowMaintenanceMessagebox() const {
    GenericMessageBoxScreen::Show(
        LockedDialog("SystemServerMaintenanceCaption", _localization->Get("SystemServerMaintenanceDescription")));
}

// Also takes codes that have no case of their own. The dialog is not marked CantClose, but the
// queue stays frozen behind it.
void RequestQueueEventProcessor::ShowDefaultCriticalServerError(const std::string& error) const {
    GenericMessageBoxScreen::Show(Dialog("SystemServerErrorProcessingRequest", error));
}

void RequestQueueEventProcessor::ShowDefenitionsUpdatedMessage() const {
    GenericMessageBoxScreen::Show(
        GenericMessageBoxDef{.Caption = _localization->Get("SystemDefinitionsUpdateCaption"),
                             .Description = _localization->Get("SystemDefinitionsUpdateDescription")});
}

void RequestQueueEventProcessor::ShowConnectionProblem() {
    // The problem may be reported again while its box is open, and then that box is kept. One that
    // is no longer active does not count, and a new one opens.
    if (_connectionProblemMessageBox && _connectionProblemMessageBox->Object().IsActive()) {
        return;
    }
    GenericMessageBoxDef dialog =
        Dialog("SystemConnectionProblemCaption", _localization->Get("SystemConnectionProblemDescription"));
    dialog.ButtonALabel = _localization->Get("SystemConnectionProblemRetry");
    dialog.ButtonAAction = [self = Handle<RequestQueueEventProcessor>(this)] {
        // Retry closes the box whatever comes of the attempt; the next reported problem opens it
        // again.
        self->_requestQueue->TryToConnectImmediately();
        self->CloseConnectionProblemMessage();
    };
    _connectionProblemMessageBox = GenericMessageBoxScreen::Show(dialog);
}

void RequestQueueEventProcessor::CloseConnectionProblemMessage() {
    // The handle is emptied before the box closes, so a second call, for instance from FreezeOnce
    // after a retry, does nothing.
    if (const auto box = std::exchange(_connectionProblemMessageBox, nullptr)) {
        _gui->Close(box->Object());
    }
}

void RequestQueueEventProcessor::UpdateStatusMessageText(Ticks remaining) {
    // The line is created at the first update of the countdown; later ones change its text only.
    if (!_statusMessage) {
        _statusMessage = _gui->Show<GenericStatusMessage>(GuiScreenType::ConnectionStatusOverlay);
    }
    _statusMessage->SetMessage(_localization->Format("SystemMaintenanceBeginsIn", FormatTime::Format({remaining})));
}

void RequestQueueEventProcessor::HideStatusMessage() {
    if (const auto line = std::exchange(_statusMessage, nullptr)) {
        _gui->Close(line->Object());
    }
}

} // namespace kovar

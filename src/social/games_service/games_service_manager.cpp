/*
 * Signs the player in to the games service and binds that account to his backend profile. Login
 * only marks a wish; Update has to be called repeatedly, as it carries out a waiting login once a
 * request queue exists and a waiting conflict once the local item count is known. After the
 * sign-in an unforced binding is sent. If the backend refuses it, the other player's profile is
 * fetched, and its owned items are weighed against the local ones. The outcome is either a forced
 * binding of the current player or a switch to the other player's id.
 */
#include "social/games_service/games_service_manager.h"

#include "engine/core/console.h"
#include "engine/io/message_pack.h"
#include "engine/io/preferences.h"
#include "metaclient/backend/request_queue.h"
#include "sharedlogic/core/records.h"
#include "sharedlogic/modules/storage_module.h"

namespace kovar {
namespace {

std::string_view NameOf(S::GetProfileByFacebookIdCode code) {
    using Code = S::GetProfileByFacebookIdCode;
    switch (code) {
    case Code::OK: return "OK";
    case Code::FACEBOOK_ID_NOT_FOUND: return "FACEBOOK_ID_NOT_FOUND";
    case Code::USER_PROGRESS_NOT_FOUND: return "USER_PROGRESS_NOT_FOUND";
    }
    // Reached by a number from the backend that matches no enumerator.
    return "unknown";
}

void SetLoginEnabled(bool enabled) {
    Preferences::SetInt(GamesServiceManager::LoginEnabledKey, enabled ? 1 : 0);
    Preferences::Save();
}

} // namespace

GamesServiceManager::GamesServiceManager(IGamesService& service, Surroundings surroundings)
    : _service(service), _surroundings(std::move(surroundings)) {}

bool GamesServiceManager::LoginEnabled() {
    // A missing key counts as 1, so login is on until something turns it off.
    return Preferences::GetInt(LoginEnabledKey, 1) == 1;
}

void GamesServiceManager::Login(bool forced) {
    // Where there is no service, only the player's own tap tries, so that a first start shows no failure.
    if (!forced && !_service.Exists()) {
        return;
    }
    // Asking for the login by hand undoes an earlier Logout, which had stored 0; without this the
    // next test would return.
    if (forced) {
        SetLoginEnabled(true);
    }
    if (!LoginEnabled()) {
        return;
    }
    _loginWaiting = true;
    Update();
}

void GamesServiceManager::Update() {
    if (_loginWaiting) {
        DelayedLogin();
    }
    if (_conflictWaiting) {
        ShowDataConflictMessagebox();
    }
}

void GamesServiceManager::DelayedLogin() {
    // With no queue yet the flag stays set, and the next Update tries again.
    if (_surroundings.Queue && _surroundings.Queue()) {
        // Cleared before the call because a service may answer inside it, as NoGamesService does;
        // a Login made from that answer would otherwise have its flag wiped.
        _loginWaiting = false;
        _service.Authenticate([this](bool success, std::string message) { OnAuthenticated(success, message); });
    }
}

void GamesServiceManager::ShowDataConflictMessagebox() {
    // Without a counting function the local side counts as 0. A function that returns nullopt has
    // no answer yet, so the conflict stays waiting for the next Update.
    const std::optional<int> local = _surroundings.LocalOwnedItems ? _surroundings.LocalOwnedItems() : 0;
    if (!local) {
        return;
    }
    _conflictWaiting = false;
    const int cloud = facebookProgressItemCount;
    // With nothing on either side there is no choice to offer, and the account is bound to the
    // current player. With 12 items in the cloud and 0 here the player is still asked.
    if (*local == 0 && cloud == 0) {
        ReplaceFacebookIdWithCurrentUserFacebookId();
        return;
    }
    // The order matters: the cloud count goes before the local one, and the callback that keeps
    // the local progress goes before the one that takes the cloud's.
    _surroundings.ShowConflict(
        cloud, *local, [this] { ReplaceFacebookIdWithCurrentUserFacebookId(); }, [this] { UseFacebookProgress(); });
}

void GamesServiceManager::OnAuthenticated(bool success, const std::string& message) {
    if (!success) {
        // Login is turned off only if the callback is run; otherwise the setting stays on and a
        // later Login tries again.
        _surroundings.ShowLoginFailure(message, [] { SetLoginEnabled(false); });
        return;
    }
    SetFacebookId();
    if (OnStateChanged) {
        OnStateChanged();
    }
    if (_surroundings.SetSocialNetworkName) {
        _surroundings.SetSocialNetworkName(_service.DisplayName());
    }
    Console::Info("games service: login complete!");
}

void GamesServiceManager::Logout() {
    // Stored, so unforced logins stay off on later starts too.
    SetLoginEnabled(false);
    _service.SignOut();
    if (OnStateChanged) {
        OnStateChanged();
    }
}

void GamesServiceManager::SetFacebookId() {
    RequestQueue* queue = _surroundings.Queue();
    if (!queue) {
        return;
    }
    S::Request header;
    // Not forced, so an account already bound elsewhere is not taken over; the refusal names its
    // owner in NewPlayerId.
    header.SetFacebookIdRequest = S::SetFacebookIdRequest{.FacebookId = FacebookId(), .Forced = false};
    queue->SendRequest("SetFacebookId", header, [this](const S::Response&, const S::DataCollection& collection) {
        OnSetFacebookResponse(collection);
    });
}

void GamesServiceManager::OnSetFacebookResponse(const S::DataCollection& collection) {
    const auto response = FromMessagePack<S::SetFacebookIdResponse>(collection.Data.value_or(Bytes{}));
    if (response.Success) {
        Console::Info("Facebook set id done");
        return;
    }
    // The cloud's progress would be taken by this id, and an empty one makes the next start a new player.
    const std::optional<Guid> owner = Guid::FromBytes(response.NewPlayerId.value_or(Bytes{}));
    if (!owner || owner->IsEmpty()) {
        const std::string message = "The backend's answer holds no valid player id";
        Console::Warning("games service: {} ({} bytes)", message,
                         response.NewPlayerId ? response.NewPlayerId->size() : 0);
        // The sign-in itself worked, so the next start tries again.
        _surroundings.ShowLoginFailure(message, [] {});
        return;
    }
    // Kept for UseFacebookProgress, which runs later, if the player picks the cloud's progress.
    _facebookConnectedPlayerId = *owner;
    S::Request header;
    header.GetProfileByFacebookIdRequest = S::GetProfileByFacebookIdRequest{.FacebookId = FacebookId()};
    _surroundings.Queue()->SendRequest(
        "GetProfileByFacebookId", header,
        [this](const S::Response&, const S::DataCollection& answer) { OnProfileByFacebookIdReceived(answer); });
}

void GamesServiceManager::OnProfileByFacebookIdReceived(const S::DataCollection& collection) {
    using Code = S::GetProfileByFacebookIdCode;
    const auto response = FromMessagePack<S::GetProfileByFacebookIdResponse>(collection.Data.value_or(Bytes{}));
    // The account has an owner but no progress that could be lost, so the binding is forced
    // without asking the player.
    if (response.ResultCode == Code::USER_PROGRESS_NOT_FOUND) {
        Console::Warning("User progress not found. Binding local progress to {}", FacebookId());
        ReplaceFacebookIdWithCurrentUserFacebookId();
        return;
    }
    // Other failures are logged, and the binding stays as it was.
    if (response.ResultCode != Code::OK) {
        Console::Error("Get profile by facebook result: {}", NameOf(response.ResultCode));
        return;
    }
    const auto profile = FromMessagePack<S::UserProfile>(response.Profile.value_or(Bytes{}));
    const Bytes* storage = profile.ModulesDict ? profile.ModulesDict->Find("StorageModule") : nullptr;
    if (!storage) {
        return;
    }
    // The size of the progress is judged by the number of owned items alone.
    facebookProgressItemCount = static_cast<int>(FromMessagePack<StorageModuleState>(*storage).OwnedItems.size());
    _conflictWaiting = true; // a conflict still waiting is replaced by this one
    Update();
}

void GamesServiceManager::ReplaceFacebookIdWithCurrentUserFacebookId() {
    S::Request header;
    // Forced moves the account to the current player, whoever held it. The answer is not looked
    // at.
    header.SetFacebookIdRequest = S::SetFacebookIdRequest{.FacebookId = FacebookId(), .Forced = true};
    _surroundings.Queue()->SendRequest("SetFacebookId", header, [](const S::Response&, const S::DataCollection&) {});
}

void GamesServiceManager::UseFacebookProgress() {
    // Later requests go out under the other player's id. Nothing else is switched here; Quit,
    // where there is one, follows once the notice calls back.
    _surroundings.Queue()->SetPlayerId(_facebookConnectedPlayerId);
    _surroundings.ShowProgressTransferred([this] {
        if (_surroundings.Quit) {
            _surroundings.Quit();
        }
    });
}

} // namespace kovar

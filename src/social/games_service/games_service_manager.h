#pragma once

#include "engine/core/guid.h"
#include "metaclient/contract/account_records.h"
#include "metaclient/contract/envelope.h"
#include "social/games_service/games_service.h"

#include <optional>

namespace kovar {

class RequestQueue;

/// Signs the player in to the games service and binds its account to his backend profile. When the account already
/// belongs to another profile, the player chooses which progress to keep.
class GamesServiceManager {
public:
    /// The preference that turns the automatic sign-in on (1, the default) or off.
    static constexpr std::string_view LoginEnabledKey = "GamesServiceLoginEnabled";

    /// What the manager asks of the screens and of the rest of the game.
    struct Surroundings {
        /// The failure box; `confirm` is its button.
        std::function<void(const std::string& message, std::function<void()> confirm)> ShowLoginFailure;
        /// The choice between the progress on the device and the cloud's.
        std::function<void(int cloudItems, int localItems, std::function<void()> useLocal,
                           std::function<void()> useCloud)>
            ShowConflict;
        /// Says that the progress moves over; `confirm` quits.
        std::function<void(std::function<void()> confirm)> ShowProgressTransferred;
        /// Null until the profile has loaded.
        std::function<RequestQueue*()> Queue;
        /// Items owned on the device; nullopt while the main menu or the profile is not there yet.
        std::function<std::optional<int>()> LocalOwnedItems;
        std::function<void(const std::string& name)> SetSocialNetworkName;
        std::function<void()> Quit;
    };

    GamesServiceManager(IGamesService& service, Surroundings surroundings);

    static bool LoginEnabled();

    /// At start with false; from the sign-in button with true.
    void Login(bool forced);
    void Logout();
    bool LoggedIn() const { return _service.IsAuthenticated(); }
    std::string FacebookId() const { return _service.AccountId(); }
    /// Once a frame: waits for the profile before signing in, and for the menu before asking about a conflict.
    void Update();

    std::function<void()> OnStateChanged;

private:
    /// Signs in once the profile has loaded; until then each frame asks again.
    void DelayedLogin();
    /// Asks which progress to keep once the menu and the profile are there; until then each frame asks again.
    void ShowDataConflictMessagebox();
    void OnAuthenticated(bool success, const std::string& message);
    void SetFacebookId();
    void OnSetFacebookResponse(const S::DataCollection& collection);
    void OnProfileByFacebookIdReceived(const S::DataCollection& collection);
    void ReplaceFacebookIdWithCurrentUserFacebookId();
    void UseFacebookProgress();

    IGamesService& _service;
    Surroundings _surroundings;
    bool _loginWaiting = false;
    bool _conflictWaiting = false;
    Guid _facebookConnectedPlayerId;
    int facebookProgressItemCount = 0;
};

} // namespace kovar

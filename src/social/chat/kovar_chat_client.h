#pragma once

#include "engine/scene/component.h"
#include "foundation/injection/dependency.h"

#include <string>

namespace kovar {

class KovarConfig;
class PlayerIdentity;
class RequestQueue;

namespace chat {
class ChatClientEngine;
}

/// The game's chat: one public room for each device language, the player named in colour, the server from the
/// configuration. With no server address, or no message key to seal what it sends, it stays offline and tries nothing.
class KovarChatClient final : public Component, public Injectable {
public:
    static constexpr const char* PremiumColor = "3BCDADFF";
    static constexpr const char* DefaultColor = "8A9FC1FF";
    /// The preference that keeps the chat identity of a player without a backend profile.
    static constexpr std::string_view OfflineIdentityKey = "ChatOfflineIdentity";

    /// "Kovar_Main_" and the English name of the language of a locale such as "ru_RU"; "Unknown" for one not known.
    static std::string ChannelFor(std::string_view locale);
    /// "<color=#RRGGBBAA>name</color>".
    static std::string DisplayName(std::string_view color, std::string_view name);
    /// Writes the chat's connections, rooms and messages to the log for as long as `subscriber` lives.
    static void LogEvents(chat::ChatClientEngine& chat, Tracked& subscriber);

    void Connect();
    void OnPlayerNameChanged(const std::string& newName);
    /// Names the player in the premium colour.
    void OnBuyPremuim();

    bool FirstTimeInited() const { return _firstTimeInited; }
    /// Whether there is a server to talk to, and a key to seal what goes to it.
    bool HasServer() const;
    const std::string& ChannelName() const { return _chatChannelName; }
    chat::ChatClientEngine* ChatClient() const;

private:
    void Start() override;
    void OnDestroy() override;
    void OnChatInited();

    Dependency<KovarConfig> _config{this};
    Dependency<PlayerIdentity> _playerIdentity{this};
    Dependency<RequestQueue> _requestQueue{this};
    Dependency<chat::ChatClientEngine> _chat{this};
    std::string _chatChannelName;
    bool _firstTimeInited = false;
};

} // namespace kovar

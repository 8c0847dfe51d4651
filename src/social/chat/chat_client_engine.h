#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "social/chat/bad_word_filter.h"
#include "social/chat/chat_client.h"

#include <mutex>

namespace kovar {
class KovarConfig;
}

namespace kovar::chat {

/// The chat as the game uses it: a component that gives its client a tick, re-raises the client's events on the main
/// thread, filters what the player sends, and follows the application's pause and focus.
class ChatClientEngine final : public Component {
public:
    ChatClientEngine();
    ~ChatClientEngine() override;

    /// The client's address and keys come from the configuration; tests may set other settings before Start.
    void Init(std::string playerName, std::string chatServerAddr, int chatServerPort, bool secure);
    void RenamePlayer(std::string newName) { Client().RenamePlayer(std::move(newName)); }
    void Connect(std::string channel, Bytes id) { Client().Connect(std::move(channel), std::move(id)); }
    void Disconnect() { Client().Disconnect(); }
    void JoinChannel(const std::string& channel) { Client().JoinChannel(channel); }
    void LeaveChannel(const std::string& channel) { Client().LeaveChannel(channel); }
    void RequestChannelMessageHistory(const std::string& channel) { Client().RequestChannelMessageHistory(channel); }
    void RequestPrivateMessageHistory() { Client().RequestPrivateMessageHistory(); }
    /// Filtered first; what the filter found is reported unless the player is banned.
    void SendChatMessage(const std::string& channel, std::string message, std::function<void(bool)> sendCallback = {},
                         std::optional<Bytes> messageMetadata = std::nullopt);
    void SendChatMessageTo(const chat::ClientInfo& sendTo, std::string message,
                           std::function<void(bool)> sendCallback = {},
                           std::optional<Bytes> messageMetadata = std::nullopt) {
        Client().SendChatMessageTo(sendTo, std::move(message), std::move(sendCallback), std::move(messageMetadata));
    }

    /// Made with the settings at the first call.
    ChatClient& Client();
    std::vector<std::string> ConnectedChannels() const;
    bool Inited() const { return _inited; }

    /// Callable from any thread: runs in the next tick.
    void Post(std::function<void()> action);

    /// Set before Start: the settings of the client and the filter to use; by default the configuration's and the
    /// container's.
    std::optional<ChatSettings> Settings;
    IBadWordFilter* Filter = nullptr;
    std::string SystemLanguage = "English";
    bool DontDisconnectOnPause = false;
    bool UpdateChannelList = false;
    bool HistoryAsEvents = false;

    Event<> OnConnected;
    Event<std::string> OnJoinChannel;
    Event<std::string> OnLeaveChannel;
    Event<> OnDisconnected;
    Event<ChatMessage> OnReceiveChannelMessage;
    Event<ChatMessage> OnReceivePrivateMessage;
    Event<std::string, std::vector<chat::ClientInfo>> OnChannelUsersListUpdate;
    Event<chat::ClientInfo, std::vector<ChatMessage>> OnReceivePrivateMessageHistory;
    Event<std::string, std::vector<ChatMessage>> OnChannelHistory;
    Event<float> OnAutoBan;
    Event<chat::ClientInfo, BanReason, int> OnBanGranted;
    Event<std::string, BanReason> OnBanWarning;
    Event<std::string, std::string> OnReceiveMessage;
    Event<std::vector<chat::ClientInfo>> OnChannelUsersUpdate;
    Event<> OnInit;

private:
    /// Waits for the reachability to be registered, a frame at a time, and then sets up.
    void Start() override;
    void StartUp();
    Routine WaitForReachability();
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;
    void Reconnect();

    std::unique_ptr<ChatClient> _chat;
    Resolved<IBadWordFilter> _badWordFilter;
    std::recursive_mutex _actionsLock;
    std::vector<std::function<void()>> _actions;
    bool _inited = false;
    Resolved<IInternetReachability> _internetReachability;
};

/// The client's settings from the configuration: the message key, which is never logged. A server address with a key
/// that is no key is logged once as an error.
ChatSettings ChatSettingsFromConfig();
/// Whether the configuration names a chat server and a message key that can seal what goes to it.
bool ChatIsConfigured(const KovarConfig& config);

} // namespace kovar::chat

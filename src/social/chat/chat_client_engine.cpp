/*
 * Queues what the chat client raises and hands it to the game's listeners in the tick: handlers on
 * the client's events post actions, and Update runs them after updating the client. The client is
 * made on first use. Set-up waits frame by frame until the reachability resolves; only then is the
 * filter chosen and are the events subscribed, so what the client raises earlier is not relayed.
 * Pause, focus and destruction disconnect, reconnect and close the client.
 */
#include "social/chat/chat_client_engine.h"

#include "engine/core/console.h"
#include "foundation/config/kovar_config.h"
#include "foundation/injection/container.h"

namespace kovar::chat {

// The key passes the same KeyFromHex test as in ChatSettingsFromConfig, so both agree on what
// counts as a key.
bool ChatIsConfigured(const KovarConfig& config) {
    return !config.ChatServerAddress.empty() && net::XteaCipher::KeyFromHex(config.ChatMessageKey).has_value();
}

ChatSettings ChatSettingsFromConfig() {
    ChatSettings settings;
    // Without a configuration the settings keep their defaults, with no Key, and the client stays
    // offline.
    const auto config = ContainerHolder::Container().Resolve<KovarConfig>();
    if (config) {
        settings.Key = net::XteaCipher::KeyFromHex(config->ChatMessageKey);
        // A bad key is an error only when an address asks for a chat.
        if (!settings.Key && !config->ChatServerAddress.empty()) {
            Console::Error("Chat: ChatMessageKey is not 32 hexadecimal digits, so the chat stays offline");
        }
    }
    return settings;
}

ChatClientEngine::ChatClientEngine() = default;

ChatClientEngine::~ChatClientEngine() = default;

ChatClient& ChatClientEngine::Client() {
    // The settings are read once, by whichever method calls first; changing Settings afterwards
    // does not reach the client.
    if (!_chat) {
        _chat = std::make_unique<ChatClient>(Settings ? *Settings : ChatSettingsFromConfig());
    }
    return *_chat;
}

void ChatClientEngine::Init(std::string playerName, std::string chatServerAddr, int chatServerPort, bool secure) {
    // The reachability is still null if this runs before WaitForReachability has resolved it.
    Client().Init(std::move(playerName), std::move(chatServerAddr), chatServerPort, _internetReachability, secure);
}

void ChatClientEngine::Post(std::function<void()> action) {
    // Update holds this lock for its whole pass, so a Post from another thread waits until the
    // pass ends. The mutex is recursive because an action may itself post.
    const std::scoped_lock guard(_actionsLock);
    _actions.push_back(std::move(action));
}

void ChatClientEngine::Start() {
    Client();
    StartRoutine(WaitForReachability());
}

Routine ChatClientEngine::WaitForReachability() {
    Container& container = ContainerHolder::Container();
    while (!_internetReachability) {
        // Asked only once registered, since a failed resolve is logged.
        if (container.IsRegistred<IInternetReachability>()) {
            _internetReachability = container.Resolve<IInternetReachability>();
        }
        if (!_internetReachability) {
            co_await NextFrame{};
        }
    }
    StartUp();
}

void ChatClientEngine::StartUp() {
    // A Filter set by the owner wins, and the container is not asked. Otherwise _badWordFilter
    // holds the object and Filter only points to it, so the holder must last as long as Filter is
    // used.
    if (!Filter) {
        _badWordFilter = ContainerHolder::Container().Resolve<IBadWordFilter>();
        if (!_badWordFilter) {
            _badWordFilter = std::shared_ptr<IBadWordFilter>(std::make_shared<BadWordFilterAdapter>());
        }
        Filter = _badWordFilter.Get();
    }
    // Copied once: changing these flags on the component later does not reach the client.
    Client().UpdateChannelList = UpdateChannelList;
    Client().HistoryAsEvents = HistoryAsEvents;
    ChatClient& chat = *_chat;
    // The handlers capture their arguments by value, because the action runs in Update, after the
    // handler has returned.
    chat.OnChannelUsersUpdate.Subscribe(this, [this](std::vector<chat::ClientInfo> users) {
        Post([this, users] { OnChannelUsersUpdate.RaiseGuarded(users); });
    });
    chat.OnChannelUsersListUpdate.Subscribe(this, [this](std::string channel, std::vector<chat::ClientInfo> users) {
        Post([this, channel, users] { OnChannelUsersListUpdate.RaiseGuarded(channel, users); });
    });
    chat.OnConnected.Subscribe(this, [this] { Post([this] { OnConnected.RaiseGuarded(); }); });
    chat.OnDisconnected.Subscribe(this, [this] { Post([this] { OnDisconnected.RaiseGuarded(); }); });
    chat.OnJoinChannel.Subscribe(
        this, [this](std::string channel) { Post([this, channel] { OnJoinChannel.RaiseGuarded(channel); }); });
    chat.OnLeaveChannel.Subscribe(
        this, [this](std::string channel) { Post([this, channel] { OnLeaveChannel.RaiseGuarded(channel); }); });
    chat.OnReceiveMessage.Subscribe(this, [this](std::string from, std::string text) {
        Post([this, from, text] { OnReceiveMessage.RaiseGuarded(from, text); });
    });
    chat.OnReceiveChannelMessage.Subscribe(this, [this](ChatMessage message) {
        Post([this, message] { OnReceiveChannelMessage.RaiseGuarded(message); });
    });
    chat.OnReceivePrivateMessage.Subscribe(this, [this](ChatMessage message) {
        Post([this, message] { OnReceivePrivateMessage.RaiseGuarded(message); });
    });
    chat.OnChannelHistory.Subscribe(this, [this](std::string channel, std::vector<ChatMessage> history) {
        Post([this, channel, history] { OnChannelHistory.RaiseGuarded(channel, history); });
    });
    chat.OnReceivePrivateMessageHistory.Subscribe(
        this, [this](chat::ClientInfo partner, std::vector<ChatMessage> history) {
            Post([this, partner, history] { OnReceivePrivateMessageHistory.RaiseGuarded(partner, history); });
        });
    chat.OnAutoBan.Subscribe(this,
                             [this](float seconds) { Post([this, seconds] { OnAutoBan.RaiseGuarded(seconds); }); });
    chat.OnBanGranted.Subscribe(this, [this](chat::ClientInfo who, BanReason reason, int seconds) {
        Post([this, who, reason, seconds] { OnBanGranted.RaiseGuarded(who, reason, seconds); });
    });
    // Set first, so that a handler of OnInit already sees Inited() return true.
    _inited = true;
    OnInit.RaiseGuarded();
}

void ChatClientEngine::Update() {
    // The client goes first, so what it raises here is queued in time for the pass below.
    Client().Update();
    const std::scoped_lock guard(_actionsLock);
    // An action posted while the list runs is run in the same pass.
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        // A copy, since an action that posts may make the vector grow and move its elements while
        // it runs.
        const std::function<void()> action = _actions[i];
        try {
            action();
        } catch (const std::exception& error) {
            Console::Error("Exec action failed: {}", error.what());
        }
    }
    _actions.clear();
}

void ChatClientEngine::SendChatMessage(const std::string& channel, std::string message,
                                       std::function<void(bool)> sendCallback, std::optional<Bytes> messageMetadata) {
    // A finding does not hold the message back. For one language, a report of BadWord 2 and Links
    // 0 gives one warning and one notice, for BadWord, and the message still goes to the client.
    if (Filter) {
        for (const std::string& language : {SystemLanguage, std::string("English")}) {
            const FilterReport report = Filter->Filter(message, language);
            for (const auto& [reason, count] : report) {
                if (count >= 1 && !Client().IsBanned()) {
                    OnBanWarning.RaiseGuarded(channel, reason);
                    Client().BadWordNotify(channel, reason);
                }
            }
        }
    }
    Client().SendChatMessage(channel, std::move(message), std::move(sendCallback), std::move(messageMetadata));
}

std::vector<std::string> ChatClientEngine::ConnectedChannels() const {
    // Tested on the pointer, since this method is const and cannot make the client.
    if (!_chat) {
        return {};
    }
    std::vector<std::string> channels = _chat->ExtraChannels();
    channels.push_back(_chat->MainChannel());
    return channels;
}

void ChatClientEngine::Reconnect() {
    // Unpausing and gaining focus both lead here, so a client that is already connecting or
    // connected must be left alone.
    if (Client().State() == ChatClient::STATE::DISCONNECTED && !Client().MainChannel().empty()) {
        try {
            Client().Connect();
        } catch (const std::invalid_argument&) {
            // never given a channel and authentication: nothing to reconnect
        }
    }
}

void ChatClientEngine::OnApplicationPause(bool paused) {
    if (paused) {
        if (!DontDisconnectOnPause && Client().State() == ChatClient::STATE::CONNECTED) {
            Client().Disconnect();
        }
    } else {
        Reconnect();
    }
}

void ChatClientEngine::OnApplicationFocus(bool focused) {
    if (focused) {
        Reconnect();
    }
}

void ChatClientEngine::OnDestroy() {
    // Client() would make a client here only to close it.
    if (!_chat) {
        return;
    }
    if (Client().State() == ChatClient::STATE::CONNECTED) {
        Client().Disconnect();
    }
    Client().Close();
}

} // namespace kovar::chat

#pragma once

#include "engine/core/event.h"
#include "foundation/injection/provider.h"
#include "metaclient/reachability/internet_reachability.h"
#include "social/chat/chat_transport.h"

#include <list>
#include <map>

namespace kovar::chat {

/// A received message, as listeners see it.
struct ChatMessage {
    Ticks Time = 0;
    std::optional<std::string> Channel;
    bool Private = false;
    /// Empty when the packet named no author.
    std::string FromToken;
    std::optional<std::string> ToToken;
    std::string FromName;
    std::string Message;
    std::optional<Bytes> MessageMetadata;

    static ChatMessage From(const ChatProtocol& packet);
};

/// What a word filter found in a text: how often each kind of offence, in the order of the kinds.
using FilterReport = std::map<BanReason, int>;

/// How the client reaches its server. Tests put another transport in.
struct ChatSettings {
    /// What seals every message. Without it the chat stays offline.
    std::optional<net::XteaCipher::Key> Key;
    float ConnectTimeoutSeconds = 10;
    /// How long a fresh connection settles before the login goes out.
    float SettleSeconds = 1.5F;
    std::function<std::shared_ptr<IChatClientTransport>(bool secure)> MakeTransport;
};

/// The chat client proper. Everything public is called on the main thread, which also calls Update once a frame;
/// connecting and sending run on worker threads, and no call here blocks on the network.
class ChatClient : public Tracked {
public:
    enum class STATE { NONE, CONNECTING, CONNECTED, DISCONNECTED };
    static constexpr std::size_t MAX_JOBS = 10;

    explicit ChatClient(ChatSettings settings = {});
    ~ChatClient();
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    /// `internetReachability` may be null; the client keeps it for its owner.
    void Init(std::string playerName, std::string chatServerAddr, int chatServerPort,
              Resolved<IInternetReachability> internetReachability, bool secure);
    /// With the channel and authentication stored by an earlier call; throws std::invalid_argument without them.
    void Connect();
    void Connect(std::string channel, Bytes authData);
    void Disconnect();
    /// The owner goes away: every wait ends, and the workers are joined.
    void Close();
    void Update();

    void SendChatMessage(const std::string& channel, std::string message, std::function<void(bool)> sendCallback = {},
                         std::optional<Bytes> messageMetadata = std::nullopt);
    void SendChatMessageTo(const ClientInfo& sendTo, std::string message, std::function<void(bool)> sendCallback = {},
                           std::optional<Bytes> messageMetadata = std::nullopt);
    void RequestChannelMessageHistory(const std::string& channel);
    void RequestPrivateMessageHistory();
    void JoinChannel(const std::string& channelName);
    void LeaveChannel(const std::string& channel);
    void BanUser(const ClientInfo& user, int period);
    void ListChannels(std::function<void(std::vector<std::string>)> callback);
    void BadWordNotify(const std::string& channel, BanReason reason);
    void RenamePlayer(std::string newName);

    STATE State() const { return _state; }
    bool IsConnected() const { return _client && _client->IsConnected(); }
    bool IsBanned() const;
    std::optional<chat::ClientInfo> ClientInfo() const;
    const std::string& MainChannel() const { return _channel; }
    const std::string& CurrentChannel() const { return _channel; }
    std::vector<std::string> ExtraChannels() const { return _extra_channels; }
    const std::vector<chat::ClientInfo>* GetChannelUsers(const std::string& channel) const;
    const std::vector<chat::ClientInfo>* ChannelUsers() const { return GetChannelUsers(_channel); }
    int ServerVersion() const { return _serverVersion; }

    bool UpdateChannelList = false;
    bool HistoryAsEvents = false;
    bool LeftMainChannel() const { return _leftMainChannel; }

    Event<> OnConnected;
    Event<std::string> OnJoinChannel;
    Event<std::string> OnLeaveChannel;
    Event<> OnDisconnected;
    Event<std::string, std::string> OnReceiveMessage;
    Event<ChatMessage> OnReceiveChannelMessage;
    Event<std::vector<chat::ClientInfo>> OnChannelUsersUpdate;
    Event<std::string, std::vector<chat::ClientInfo>> OnChannelUsersListUpdate;
    Event<ChatMessage> OnReceivePrivateMessage;
    Event<chat::ClientInfo, std::vector<ChatMessage>> OnReceivePrivateMessageHistory;
    Event<std::string, std::vector<ChatMessage>> OnChannelHistory;
    Event<float> OnAutoBan;
    Event<chat::ClientInfo, BanReason, int> OnBanGranted;
    Event<std::string> OnServiceMessage;

private:
    struct Shared;
    class ChatJob;
    struct RequestData {
        std::optional<ChatProtocol> Message;
        std::function<void(bool)> SendCallback;
        std::function<void(const ChatProtocol&)> AnswerCallback;
    };

    bool SendRequest(RequestData request);
    void SendPendingRequests();
    void Process(const ChatProtocol& packet);
    void OnLogin(const ChatProtocol& answer);
    void ReplayHistory(const ChatProtocol& packet);
    void SendMessageCommon(ChatProtocol packet, std::function<void(bool)> sendCallback);
    void EnsureTransport();

    ChatSettings _settings;
    std::shared_ptr<Shared> _shared;
    std::shared_ptr<IChatClientTransport> _client;
    std::shared_ptr<std::atomic<bool>> _transportLost;
    STATE _state = STATE::NONE;
    std::string _channel;
    std::vector<std::string> _extra_channels;
    std::optional<Bytes> _auth_data;
    std::string _serverAddr;
    int _serverPort = Consts::ChatPort;
    Resolved<IInternetReachability> _internetReachability;
    bool _secure = true;
    bool _initialised = false;
    std::string _playerName;
    std::list<std::unique_ptr<ChatJob>> _currentJobs;
    std::list<std::unique_ptr<ChatJob>> _todoJobs;
    std::vector<ChatProtocol> _incomingMessages;
    Ticks _disconnectTime = 0;
    std::map<std::string, std::vector<chat::ClientInfo>> _channelUsers;
    std::map<std::string, Ticks> _lastMsg;
    int _serverVersion = 0;
    Ticks _banExpiry = 0;
    std::int32_t _nextTag = 0;
    std::map<std::int32_t, std::function<void(const ChatProtocol&)>> _tagMap;
    std::vector<RequestData> _pendingRequests;
    bool _leftMainChannel = false;
    bool _closed = false;
};

} // namespace kovar::chat

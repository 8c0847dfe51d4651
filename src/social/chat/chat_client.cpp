/*
 * Runs the chat connection for a main thread that calls Update, with blocking work on background
 * threads. Connect queues a job that starts the transport; its completion queues the login, and
 * the accepted login supplies the identity that other packets carry. Requests made before the
 * connection stands are parked and queued when OnConnected is raised. Workers share state with the
 * main thread through Shared, whose condition variable holds each packet until it may go out.
 * Update also finishes jobs, starts new ones and passes received packets to Process, so completion
 * callbacks and packet events run on its thread. Close ends everything for good.
 */
#include "social/chat/chat_client.h"

#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/utf8.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <condition_variable>

namespace kovar::chat {
namespace {

constexpr Ticks ReconnectAfter = 5 * TicksPerSecond;

Ticks Now() {
    return SystemClock{}.UtcNow();
}

// The whole body has to be one finite number: "2.5" and "1e3" pass, while "12 s", an empty body,
// "inf" and "nan" give nothing. The callers then ignore the packet.
std::optional<double> ParseNumber(const std::optional<std::string>& body) {
    if (!body) {
        return std::nullopt;
    }
    double value = 0;
    const char* end = body->data() + body->size();
    const auto [at, error] = std::from_chars(body->data(), end, value);
    if (error != std::errc() || at != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

/// The first `limit` UTF-16 units, never splitting a surrogate pair.
std::string CutToUnits(const std::string& text, std::size_t limit) {
    std::u16string units = Utf8::ToUtf16(text);
    // A text that fits is returned as it came, without the way through UTF-16 and back.
    if (units.size() <= limit) {
        return text;
    }
    units.resize(limit);
    // A high surrogate at the end has lost its partner to the cut. With a limit of 5 and an emoji
    // in the fifth and sixth units, the result is 4 units long.
    if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) {
        units.pop_back();
    }
    return Utf8::FromUtf16(units);
}

std::vector<ChatMessage> Messages(const std::vector<ChatProtocol>& packets) {
    std::vector<ChatMessage> messages;
    messages.reserve(packets.size());
    for (const ChatProtocol& packet : packets) {
        messages.push_back(ChatMessage::From(packet));
    }
    return messages;
}

} // namespace

// A packet is private when SendTo is present, even if the token in it is empty. Absent sender,
// name or body become empty strings, so listeners need no check for them.
ChatMessage ChatMessage::From(const ChatProtocol& packet) {
    ChatMessage message;
    message.Time = packet.Time;
    message.Channel = packet.ChannelName;
    message.Private = packet.SendTo.has_value();
    message.ToToken = packet.SendTo;
    if (packet.ClientInfo) {
        message.FromToken = packet.ClientInfo->Token.value_or("");
        message.FromName = packet.ClientInfo->Name.value_or("");
    }
    message.Message = packet.Body.value_or("");
    message.MessageMetadata = packet.BodyMetadata;
    return message;
}

/// What the main thread shares with the workers: the gate that opens with the connection, the own identity, and
/// the cancellation of everything at the end.
struct ChatClient::Shared {
    // Guards every other field here. The jobs hold the struct by shared pointer and wait on
    // Changed, so a change that can end a wait (Connected, Cancelled, Epoch, Identity) has to be
    // followed by a notification.
    std::mutex Lock;
    std::condition_variable Changed;
    bool Connected = false;
    bool Cancelled = false;
    /// Goes up with each disconnection, which ends the waits begun before it.
    std::uint64_t Epoch = 0;
    // Empty until a login is accepted, which keeps back all packets but the login itself.
    // Disconnect leaves it set.
    std::optional<chat::ClientInfo> Identity;
    std::optional<Bytes> AuthData;
    std::string PlayerName;
};

/// One unit of background work, on a thread of its own.
class ChatClient::ChatJob {
public:
    // `job` runs on the worker, `onComplete` on whichever thread calls NotifyComplete, which is
    // the one in Update.
    ChatJob(std::function<bool()> job, std::function<void(bool)> onComplete)
        : _job(std::move(job)), _onComplete(std::move(onComplete)) {}
    ChatJob(const ChatJob&) = delete;
    ChatJob& operator=(const ChatJob&) = delete;
    // Destroying a running job blocks until its work returns; a job that was not started has no
    // thread to wait for.
    ~ChatJob() { Join(); }

    void Start() {
        // The thread keeps a pointer to this object, so the job must stay at its address; the
        // owners hold it by unique_ptr and move only that.
        _thread = std::thread([this] { DoJob(); });
    }
    // Pairs with the release store in DoJob: whoever sees true here also sees the final _success.
    bool Done() const { return _jobDone.load(std::memory_order_acquire); }
    void Join() {
        if (_thread.joinable()) {
            _thread.join();
        }
    }
    // Call it once Done is true or Join has returned, since _success is a plain bool that the
    // worker writes.
    void NotifyComplete() const {
        if (_onComplete) {
            _onComplete(_success);
        }
    }

private:
    void DoJob() {
        // An exception that left the thread function would end the process through std::terminate.
        // Here it becomes a failed job, and the callback hears false.
        try {
            _success = _job();
        } catch (const std::exception& error) {
            Console::Error("Chat job failed: {}", error.what());
            _success = false;
        }
        _jobDone.store(true, std::memory_order_release);
    }

    std::atomic<bool> _jobDone{false};
    std::function<bool()> _job;
    std::function<void(bool)> _onComplete;
    bool _success = false;
    std::thread _thread;
};

ChatClient::ChatClient(ChatSettings settings) : _settings(std::move(settings)), _shared(std::make_shared<Shared>()) {
    // OnLogin raises OnConnected, so parked requests go out after the login is accepted and not as
    // soon as the transport is up.
    OnConnected.Subscribe(this, [this] { SendPendingRequests(); });
}

ChatClient::~ChatClient() {
    Close();
}

// Only stores the settings and builds the transport; nothing is sent until Connect. The name goes
// into Shared too, where the login job reads it.
void ChatClient::Init(std::string playerName, std::string chatServerAddr, int chatServerPort,
                      Resolved<IInternetReachability> internetReachability, bool secure) {
    _playerName = std::move(playerName);
    _internetReachability = std::move(internetReachability);
    _serverAddr = std::move(chatServerAddr);
    _serverPort = chatServerPort;
    _secure = secure;
    _initialised = true;
    {
        const std::scoped_lock guard(_shared->Lock);
        _shared->PlayerName = _playerName;
    }
    EnsureTransport();
}

// Does nothing before Init, after Close or while a transport is in place, so callers can ask for
// one at any time. Disconnect and a failed connection drop the old one, and the next call builds
// its successor.
void ChatClient::EnsureTransport() {
    if (_client || !_initialised || _closed) {
        return;
    }
    if (_settings.MakeTransport) {
        _client = _settings.MakeTransport(_secure);
    } else {
        _client = std::make_shared<ChatClientTransportReliableUdp>(_settings.Key, _settings.ConnectTimeoutSeconds);
    }
    // The notification comes from the transport's own thread: it is taken up by the next Update.
    _transportLost = std::make_shared<std::atomic<bool>>(false);
    // The lambda holds its own flag and not the client. Each transport gets a new flag, so a late
    // notice from a dropped transport sets one that Update no longer looks at.
    _client->Disconnect = [lost = _transportLost] { lost->store(true); };
}

// Reconnects with the channel and authentication data of an earlier Connect, and throws if there
// was none.
void ChatClient::Connect() {
    if (_channel.empty() || !_auth_data) {
        throw std::invalid_argument("The chat has no channel or authentication data to connect with");
    }
    Connect(_channel, *_auth_data);
}

void ChatClient::Connect(std::string channel, Bytes authData) {
    // A call while connecting or connected is ignored, new channel and data included; Disconnect
    // has to come first.
    if ((_state != STATE::NONE && _state != STATE::DISCONNECTED) || _closed) {
        return;
    }
    if (!_settings.Key && !_settings.MakeTransport) {
        return; // nothing could be sealed, and the login would show the player's identity
    }
    // Kept even when there is no transport yet, so that after Init the Connect without arguments
    // can use them.
    _channel = std::move(channel);
    _auth_data = std::move(authData);
    {
        const std::scoped_lock guard(_shared->Lock);
        _shared->AuthData = _auth_data;
    }
    EnsureTransport();
    if (!_client) {
        return; // not initialised
    }
    _state = STATE::CONNECTING;
    auto transport = _client;
    // Captures copies and no `this`, as the worker runs beside the main thread, which may change
    // the address or drop _client meanwhile.
    auto job = [transport, shared = _shared, addr = _serverAddr, port = _serverPort, settle = _settings.SettleSeconds] {
        transport->Start(addr, port);
        std::unique_lock lock(shared->Lock);
        // Only Cancelled ends this wait early. Otherwise it lasts the full settle time, even if
        // the transport is ready sooner, and then the connection is judged once.
        shared->Changed.wait_for(lock, std::chrono::duration<float>(settle), [&] { return shared->Cancelled; });
        return !shared->Cancelled && transport->IsConnected();
    };
    _todoJobs.push_back(std::make_unique<ChatJob>(job, [this, transport](bool success) {
        // After a Disconnect _client is empty or already a newer transport. The outcome of the old
        // one must then change neither the state nor the gate.
        if (transport != _client) {
            return; // a transport that was dropped meanwhile
        }
        if (success) {
            if (_state == STATE::CONNECTING && !_channel.empty()) {
                // Has to precede SendRequest, which would otherwise park the login until
                // OnConnected, and that waits for the login's answer. The login is the first
                // request of the new connection, so no job that needs Identity stands before it in
                // the queue.
                _state = STATE::CONNECTED;
                ChatProtocol login = ChatProtocol::Now();
                login.CommandType = CommandType::ClientLoginInform;
                login.ChannelName = _channel;
                SendRequest({login, {}, {}});
            }
            {
                // Opens the gate for the login job; other packets go on waiting for Identity.
                const std::scoped_lock guard(_shared->Lock);
                _shared->Connected = true;
            }
            _shared->Changed.notify_all();
        } else {
            // The failed transport is not used again: the next Connect builds a fresh one.
            _client->Close();
            _client.reset();
            _state = STATE::DISCONNECTED;
            OnDisconnected.RaiseGuarded();
        }
    }));
}

// The order matters. A lost transport is dropped first, along with what it had not yet delivered;
// then packets are collected, finished jobs report, one waiting job starts, and the packets are
// processed last.
void ChatClient::Update() {
    if (_transportLost && _transportLost->load()) {
        Disconnect();
    }
    if (_client) {
        while (std::optional<ChatProtocol> packet = _client->ReadMessage()) {
            _incomingMessages.push_back(std::move(*packet));
        }
    }
    for (auto job = _currentJobs.begin(); job != _currentJobs.end();) {
        if ((*job)->Done()) {
            // Taken out of the list before its callback runs. A callback that sends more adds to
            // _todoJobs, which leaves this walk over _currentJobs undisturbed.
            std::unique_ptr<ChatJob> done = std::move(*job);
            job = _currentJobs.erase(job);
            done->Join();
            done->NotifyComplete();
        } else {
            ++job;
        }
    }
    // At most one job starts per call, in the order of queueing, so a burst of requests is spread
    // over several updates.
    if (!_todoJobs.empty() && _currentJobs.size() < MAX_JOBS) {
        _currentJobs.push_back(std::move(_todoJobs.front()));
        _todoJobs.pop_front();
        _currentJobs.back()->Start();
    }
    // The packets are handled from a local list, so an Update called from a listener does not
    // process them a second time.
    std::vector<ChatProtocol> incoming = std::move(_incomingMessages);
    _incomingMessages.clear();
    for (const ChatProtocol& packet : incoming) {
        Process(packet);
    }
}

// Returns true when a job was queued, not when the packet was sent; that result reaches
// SendCallback in a later Update. False means parked for the next login, or dropped for want of a
// packet or a transport.
bool ChatClient::SendRequest(RequestData request) {
    if (_state != STATE::CONNECTED) {
        _pendingRequests.push_back(std::move(request));
        return false;
    }
    if (!request.Message || !_client) {
        return false;
    }
    if (!request.SendCallback) {
        request.SendCallback = [](bool sent) {
            if (!sent) {
                Console::Error("Can't send chat message");
            }
        };
    }
    ChatProtocol packet = std::move(*request.Message);
    if (request.AnswerCallback) {
        // The tag is raised before use and ties the answer to its callback. Process takes 0 to
        // mean that a packet has none.
        packet.Tag = ++_nextTag;
        _tagMap[packet.Tag] = std::move(request.AnswerCallback);
    }
    std::uint64_t epoch = 0;
    {
        const std::scoped_lock guard(_shared->Lock);
        // Read when the request is queued. If a Disconnect comes before the packet is sent, the
        // numbers differ and the job fails instead of sending on a later connection.
        epoch = _shared->Epoch;
    }
    auto job = [transport = _client, shared = _shared, packet = std::move(packet), epoch]() mutable {
        const bool isLogin = packet.CommandType == CommandType::ClientLoginInform;
        std::unique_lock lock(shared->Lock);
        // The login waits for the connection alone, because its own answer is what brings
        // Identity; were it to wait for that too, neither would ever come.
        shared->Changed.wait(lock, [&] {
            return shared->Cancelled || shared->Epoch != epoch ||
                   (shared->Connected && (isLogin || shared->Identity.has_value()));
        });
        if (shared->Cancelled || shared->Epoch != epoch) {
            return false;
        }
        if (isLogin) {
            packet.ClientInfo = chat::ClientInfo{shared->AuthData, shared->PlayerName, std::nullopt, shared->AuthData};
        } else {
            // Copied at the moment of sending, so a RenamePlayer that came while the packet waited
            // is included.
            packet.ClientInfo = shared->Identity->Copy();
        }
        // Released before the send, since Process and ClientInfo take the same lock on the main
        // thread and would stall for as long as the transport does.
        lock.unlock();
        packet.Version = 1;
        Console::Info("CHAT _client.SendMessage {}", Dump(packet));
        return transport->SendMessage(packet);
    };
    _todoJobs.push_back(std::make_unique<ChatJob>(std::move(job), std::move(request.SendCallback)));
    return true;
}

void ChatClient::SendPendingRequests() {
    if (_state != STATE::CONNECTED) {
        return;
    }
    // Walking from the back, the erase shifts nothing that is still to be visited, and a request
    // parked again at the end is not met twice. The newest request is thus queued first.
    for (std::size_t i = _pendingRequests.size(); i-- > 0;) {
        RequestData request = _pendingRequests[i];
        _pendingRequests.erase(_pendingRequests.begin() + static_cast<std::ptrdiff_t>(i));
        if (!SendRequest(request)) {
            // Parked again by SendRequest, or without a packet: either way not lost twice.
        }
    }
}

void ChatClient::SendMessageCommon(ChatProtocol packet, std::function<void(bool)> sendCallback) {
    // A message can bring the connection back. Three seconds after a Disconnect it is just parked;
    // after six it also starts Connect, and it goes out once the login is accepted.
    if (_state != STATE::CONNECTED && Now() - _disconnectTime > ReconnectAfter && !_channel.empty() && _auth_data) {
        Connect(_channel, *_auth_data);
    }
    if (!sendCallback) {
        sendCallback = [](bool) {};
    }
    SendRequest({packet,
                 [this, packet, sendCallback](bool sent) {
                     // Below server version 1 the client passes its own sent message to Process,
                     // so local listeners hear it. From version 1 on nothing is replayed here and
                     // the caller just gets the result.
                     if (_serverVersion >= 1) {
                         sendCallback(sent);
                     } else if (sent) {
                         ChatProtocol own = packet;
                         own.Version = 1;
                         own.ClientInfo = ClientInfo();
                         Process(own);
                         sendCallback(true);
                     } else {
                         Console::Error("Send message failed. dump={}", Dump(packet));
                         sendCallback(false);
                     }
                 },
                 {}});
}

void ChatClient::SendChatMessage(const std::string& channel, std::string message,
                                 std::function<void(bool)> sendCallback, std::optional<Bytes> messageMetadata) {
    ChatProtocol packet = ChatProtocol::Now();
    // A longer text is shortened without notice to the caller.
    packet.Body = CutToUnits(message, Consts::MaxMessageLength);
    packet.BodyMetadata = std::move(messageMetadata);
    if (!channel.empty()) {
        packet.ChannelName = channel;
    }
    SendMessageCommon(std::move(packet), std::move(sendCallback));
}

void ChatClient::SendChatMessageTo(const chat::ClientInfo& sendTo, std::string message,
                                   std::function<void(bool)> sendCallback, std::optional<Bytes> messageMetadata) {
    ChatProtocol packet = ChatProtocol::Now();
    packet.Body = CutToUnits(message, Consts::MaxMessageLength);
    packet.BodyMetadata = std::move(messageMetadata);
    // Set even when the token is missing, because the presence of SendTo is what makes a message
    // private.
    packet.SendTo = sendTo.Token.value_or("");
    SendMessageCommon(std::move(packet), std::move(sendCallback));
}

namespace {

ChatProtocol Request(CommandType command, std::optional<std::string> channel = std::nullopt) {
    ChatProtocol packet = ChatProtocol::Now();
    packet.CommandType = command;
    packet.ChannelName = std::move(channel);
    return packet;
}

} // namespace

void ChatClient::RequestChannelMessageHistory(const std::string& channel) {
    SendRequest({Request(CommandType::SendHistory, channel), {}, {}});
}

void ChatClient::RequestPrivateMessageHistory() {
    SendRequest({Request(CommandType::SendPrivateHistory), {}, {}});
}

// _extra_channels does not change here; it follows the server's JoinedChannel and LeftChannel
// packets.
void ChatClient::JoinChannel(const std::string& channelName) {
    SendRequest({Request(CommandType::JoinChannel, channelName), {}, {}});
}

void ChatClient::LeaveChannel(const std::string& channel) {
    SendRequest({Request(CommandType::LeaveChannel, channel), {}, {}});
}

void ChatClient::BanUser(const chat::ClientInfo& user, int period) {
    ChatProtocol packet = Request(CommandType::BanUser);
    packet.Clients = std::vector<chat::ClientInfo>{user};
    // The period travels as decimal text in the body, 300 as "300".
    packet.Body = std::to_string(period);
    SendRequest({packet, {}, {}});
}

void ChatClient::ListChannels(std::function<void(std::vector<std::string>)> callback) {
    SendRequest({Request(CommandType::ListChannels), {}, [callback = std::move(callback)](const ChatProtocol& answer) {
                     try {
                         // Expects a JSON array of strings. A missing body is parsed as empty
                         // text, which throws, so the callback is not called and the failure is
                         // logged.
                         const auto names =
                             nlohmann::json::parse(answer.Body.value_or("")).get<std::vector<std::string>>();
                         callback(names);
                     } catch (const std::exception& error) {
                         Console::Error("Chat: the channel list is unreadable: {}", error.what());
                     }
                 }});
}

void ChatClient::BadWordNotify(const std::string& channel, BanReason reason) {
    ChatProtocol packet = Request(CommandType::MessageFilterReport, channel);
    packet.BanReason = reason;
    SendRequest({packet, {}, {}});
}

// The name lives in three places: _playerName for the next identity, the shared copy for the login
// job, and Identity for all other packets. Before the first login there is no Identity to change.
void ChatClient::RenamePlayer(std::string newName) {
    _playerName = std::move(newName);
    const std::scoped_lock guard(_shared->Lock);
    _shared->PlayerName = _playerName;
    if (_shared->Identity) {
        _shared->Identity->Name = _playerName;
    }
}

bool ChatClient::IsBanned() const {
    return Now() < _banExpiry;
}

// Returns a copy taken under the lock; later changes to the identity do not show in it.
std::optional<chat::ClientInfo> ChatClient::ClientInfo() const {
    const std::scoped_lock guard(_shared->Lock);
    return _shared->Identity;
}

// Null until a list for that channel has come. The next SendClientList for the channel overwrites
// the vector pointed to, so copy it to keep it.
const std::vector<chat::ClientInfo>* ChatClient::GetChannelUsers(const std::string& channel) const {
    const auto found = _channelUsers.find(channel);
    return found == _channelUsers.end() ? nullptr : &found->second;
}

void ChatClient::Process(const ChatProtocol& packet) {
    if (packet.Tag != 0) {
        if (auto answer = _tagMap.find(packet.Tag); answer != _tagMap.end()) {
            // Moved out and erased before the call, because the callback may send requests that
            // add to _tagMap. A packet whose tag is unknown is handled by its command below.
            auto callback = std::move(answer->second);
            _tagMap.erase(answer);
            callback(packet);
            return;
        }
    }
    const std::optional<chat::ClientInfo> own = ClientInfo();
    switch (packet.CommandType) {
    case CommandType::Message: {
        if (packet.ChannelName) {
            // Keeps the newest time seen in each channel, starting from 0; ReplayHistory uses it
            // to skip what was already shown.
            Ticks& last = _lastMsg[*packet.ChannelName];
            last = std::max(last, packet.Time);
        }
        const ChatMessage message = ChatMessage::From(packet);
        if (message.Private) {
            OnReceivePrivateMessage.RaiseGuarded(message);
            return;
        }
        // Absent on either side means "not me".
        if (own && own->Token && packet.ClientInfo && packet.ClientInfo->Token == own->Token) {
            // An own message coming through in a channel is taken as proof that no ban is in
            // force.
            _banExpiry = 0;
        }
        OnReceiveChannelMessage.RaiseGuarded(message);
        OnReceiveMessage.RaiseGuarded(message.FromName, message.Message);
        return;
    }
    case CommandType::SendClientList: {
        // Below server version 1 a list is taken to be that of the main channel, whatever the
        // packet names.
        std::string channel = _serverVersion >= 1 ? packet.ChannelName.value_or("") : _channel;
        std::vector<chat::ClientInfo> clients = packet.Clients.value_or(std::vector<chat::ClientInfo>{});
        _channelUsers[channel] = clients;
        OnChannelUsersListUpdate.RaiseGuarded(channel, clients);
        if (channel == _channel || channel.empty()) {
            OnChannelUsersUpdate.RaiseGuarded(clients);
        }
        return;
    }
    case CommandType::SendHistory:
        if (!packet.MessageHistory) {
            return;
        }
        // The history arrives either as one list in one event or, through ReplayHistory, as single
        // messages that raise the usual events.
        if (HistoryAsEvents) {
            OnChannelHistory.RaiseGuarded(packet.ChannelName.value_or(""), Messages(*packet.MessageHistory));
        } else {
            ReplayHistory(packet);
        }
        return;
    case CommandType::SendPrivateHistory:
        if (packet.ClientInfo && packet.MessageHistory) {
            OnReceivePrivateMessageHistory.RaiseGuarded(*packet.ClientInfo, Messages(*packet.MessageHistory));
        }
        return;
    case CommandType::LoginResult: OnLogin(packet); return;
    case CommandType::StopFlood: {
        const std::optional<double> seconds = ParseNumber(packet.Body);
        if (!seconds) {
            return;
        }
        OnAutoBan.RaiseGuarded(static_cast<float>(*seconds));
        // The clamp keeps the conversion to int in range. Fractions are cut off here but kept for
        // OnAutoBan: "2.5" gives 2 and 2.5.
        OnBanGranted.RaiseGuarded(own.value_or(chat::ClientInfo{}), BanReason::Flood,
                                  static_cast<int>(std::clamp(*seconds, -2e9, 2e9)));
        return;
    }
    case CommandType::ClientsChanged:
        if (UpdateChannelList) {
            Console::Info("Requesting channel clients list");
            SendRequest({Request(CommandType::SendClientList, packet.ChannelName), {}, {}});
        }
        return;
    case CommandType::JoinedChannel:
        _extra_channels.push_back(packet.ChannelName.value_or(""));
        OnJoinChannel.RaiseGuarded(packet.ChannelName.value_or(""));
        return;
    case CommandType::LeftChannel: {
        const std::string channel = packet.ChannelName.value_or("");
        std::erase(_extra_channels, channel);
        // Stays true until the next accepted login sets it back.
        _leftMainChannel = _leftMainChannel || channel == _channel;
        OnLeaveChannel.RaiseGuarded(channel);
        return;
    }
    case CommandType::BanGranted: {
        const std::optional<double> seconds = ParseNumber(packet.Body);
        // Only whole seconds that fit an int are accepted; "2.5" is ignored.
        if (!seconds || *seconds != std::floor(*seconds) || std::abs(*seconds) > 2e9) {
            return;
        }
        const chat::ClientInfo banned = packet.ClientInfo.value_or(chat::ClientInfo{});
        if (own && own->Token && banned.Token == own->Token) {
            // The later end wins: with 300 seconds still to run, a new ban of 60 changes nothing,
            // and a negative period cannot shorten one.
            _banExpiry = std::max(_banExpiry, Now() + static_cast<Ticks>(*seconds) * TicksPerSecond);
        }
        OnBanGranted.RaiseGuarded(banned, packet.BanReason, static_cast<int>(*seconds));
        return;
    }
    case CommandType::ServiceMessage: OnServiceMessage.RaiseGuarded(packet.Body.value_or("")); return;
    default: return;
    }
}

// The body must read "true" in any mix of cases; anything else, a missing body included, ends the
// connection.
void ChatClient::OnLogin(const ChatProtocol& answer) {
    if (Utf8::ToLower(answer.Body.value_or("")) != "true") {
        Disconnect();
        return;
    }
    chat::ClientInfo identity;
    if (answer.ClientInfo) {
        // An answer with ClientInfo marks a server of version 1, whose token becomes the identity.
        // Otherwise the authentication data itself serves as identity.
        _serverVersion = 1;
        const std::string token = answer.ClientInfo->Token.value_or("");
        Console::Info("Chat token {}", token);
        identity = chat::ClientInfo::Create(token, _playerName);
    } else {
        identity = chat::ClientInfo{_auth_data, _playerName, std::nullopt, std::nullopt};
    }
    {
        const std::scoped_lock guard(_shared->Lock);
        _shared->Identity = identity;
    }
    _shared->Changed.notify_all();
    // Raised after Identity is set, so listeners can read ClientInfo. The parked requests are
    // queued here, ahead of the history requests below.
    OnConnected.RaiseGuarded();
    _leftMainChannel = false;
    OnJoinChannel.RaiseGuarded(answer.ChannelName.value_or(""));
    Console::Info("Chat server version {}", _serverVersion);
    RequestChannelMessageHistory(answer.ChannelName.value_or(_channel));
    RequestPrivateMessageHistory();
    for (const std::string& channel : std::vector<std::string>(_extra_channels)) {
        JoinChannel(channel);
    }
}

// Call it only with MessageHistory present, as Process does.
void ChatClient::ReplayHistory(const ChatProtocol& packet) {
    Ticks threshold = 0;
    if (packet.ChannelName) {
        if (const auto found = _lastMsg.find(*packet.ChannelName); found != _lastMsg.end()) {
            threshold = found->second;
        }
    }
    for (const ChatProtocol& entry : *packet.MessageHistory) {
        // The threshold is fixed before the loop, although Process moves _lastMsg on. With 100 as
        // the last time seen, entries 90, 100, 120 and 110 come down to 120 and 110, in that
        // order.
        if (entry.Time > threshold) {
            Process(entry);
        }
    }
}

void ChatClient::Disconnect() {
    // Channels are reported as left only if the transport had come up; OnDisconnected is raised in
    // any state.
    if (_state == STATE::CONNECTED) {
        OnLeaveChannel.RaiseGuarded(_channel);
        _leftMainChannel = true;
        for (const std::string& channel : std::vector<std::string>(_extra_channels)) {
            OnLeaveChannel.RaiseGuarded(channel);
        }
        _extra_channels.clear();
    }
    _state = STATE::DISCONNECTED;
    if (_client) {
        _client->Close();
        _client.reset();
    }
    // Without this the next Update would find the flag still set and disconnect again.
    _transportLost.reset();
    {
        const std::scoped_lock guard(_shared->Lock);
        _shared->Connected = false;
        // Ends the waits of jobs already queued; their callbacks hear false from Update. Requests
        // in _pendingRequests are untouched and wait for the next login.
        ++_shared->Epoch;
    }
    _shared->Changed.notify_all();
    _disconnectTime = Now();
    // Raised last, with the state set and the old transport gone, so a listener may call Connect
    // at once.
    OnDisconnected.RaiseGuarded();
}

// Final and repeatable: _closed keeps Connect and EnsureTransport from starting anew. Unfinished
// jobs are dropped without their callbacks, and OnDisconnected is not raised.
void ChatClient::Close() {
    if (_closed) {
        return;
    }
    _closed = true;
    {
        const std::scoped_lock guard(_shared->Lock);
        // Has to come before the jobs are destroyed, or joining a worker that still waits at the
        // gate would block forever.
        _shared->Cancelled = true;
    }
    _shared->Changed.notify_all();
    if (_client) {
        // The destructor calls this, and an exception leaving a destructor would end the process.
        try {
            _client->Close();
        } catch (const std::exception& error) {
            Console::Error("Exception when trying to close socket: {}", error.what());
        }
    }
    _currentJobs.clear(); // joins every worker: each wait has ended
    _todoJobs.clear();
    _client.reset();
}

} // namespace kovar::chat

/*
 * Runs a chat server whose thread polls the message host, decrypts and parses what arrives, and
 * lets Handle answer through SendTo and Broadcast. The users, histories and recorded traffic are
 * shared with the test's thread under _lock. That mutex is not recursive, and SendTo, Broadcast
 * and UsersOf take it themselves, so callers copy what they need under the lock and release it
 * before they send. Start and Stop frame the life of the thread, the host and the logins.
 */
#include "support/stand_in_chat_server.h"

#include "support/free_port.h"

#include <chrono>

namespace kovar {

using chat::ChatProtocol;
using chat::CommandType;

StandInChatServer::StandInChatServer(std::optional<net::XteaCipher::Key> key, std::string applicationId)
    : _key(key), _applicationId(std::move(applicationId)) {}

StandInChatServer::~StandInChatServer() {
    Stop();
}

bool StandInChatServer::Start(int port) {
    // A running server is stopped first, since assigning to a std::thread that is still joinable
    // ends the program.
    Stop();
    _port = port == 0 ? FreePort() : port;
    _host = std::make_unique<net::AppMessageHost>(_applicationId, 5);
    // If this fails no thread is started and _running stays false, so Start can be tried again.
    if (!_host->Open(net::Endpoint::Loopback(static_cast<std::uint16_t>(_port)), 16)) {
        _host.reset();
        return false;
    }
    // The host and the cipher must be in place before the thread starts, because Loop uses both
    // without the lock.
    _cipher = _key ? std::make_unique<net::XteaCipher>(*_key) : nullptr;
    _running = true;
    _thread = std::thread([this] { Loop(); });
    return true;
}

// The flag must fall before the join, or Loop would not end, and the host may go only after it,
// since Loop polls it. Works on a server that was not started too. Histories, recorded traffic and
// the token counter outlast a restart; only the logins are cleared.
void StandInChatServer::Stop() {
    _running = false;
    if (_thread.joinable()) {
        _thread.join();
    }
    _host.reset();
    const std::scoped_lock guard(_lock);
    _users.clear();
}

void StandInChatServer::Loop() {
    std::vector<net::TransportEvent> events;
    while (_running) {
        events.clear();
        _host->Poll(events);
        for (net::TransportEvent& event : events) {
            if (event.What == net::TransportEvent::Kind::Disconnected) {
                // The user is removed before the broadcast, so that the notice does not go to the
                // peer that has just left. The channel is copied out first, as it goes with the
                // user.
                std::string channel;
                {
                    const std::scoped_lock guard(_lock);
                    if (const auto user = _users.find(event.Peer); user != _users.end()) {
                        channel = user->second.Channel;
                        _users.erase(user);
                    }
                }
                ChatProtocol changed = ChatProtocol::Now();
                changed.CommandType = CommandType::ClientsChanged;
                changed.ChannelName = channel;
                Broadcast(channel, changed);
            } else if (event.What == net::TransportEvent::Kind::Received) {
                // Without a cipher the data is taken as plain text. With one, an empty result
                // means that it could not be decrypted.
                std::optional<Bytes> plain = _cipher ? _cipher->Decrypt(event.Data) : event.Data;
                {
                    const std::scoped_lock guard(_lock);
                    // Recorded as it arrived and before the check below, so Wire also shows
                    // datagrams that cannot be read.
                    _wire.push_back(event.Data);
                }
                if (!plain) {
                    continue;
                }
                // An exception that left the thread's function would end the whole program, so a
                // malformed packet has to be caught here.
                try {
                    Handle(event.Peer, chat::Read(AsText(*plain)));
                } catch (const std::exception&) {
                    // not a packet: dropped, as a server would
                }
            }
        }
        // Keeps the loop from taking a whole core while idle.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void StandInChatServer::Handle(net::PeerId peer, ChatProtocol packet) {
    {
        const std::scoped_lock guard(_lock);
        // Recorded before any check, so Received includes packets from peers that have not logged
        // in and commands that get no answer.
        _received.push_back(packet);
    }
    const std::string name = packet.ClientInfo ? packet.ClientInfo->Name.value_or("") : "";
    switch (packet.CommandType) {
    case CommandType::ClientLoginInform: {
        // Only the loop's thread touches _nextToken, so it needs no lock. Tokens run "token-1",
        // "token-2" and so on; a peer that logs in again gets a new one.
        User user{"token-" + std::to_string(++_nextToken), name, packet.ChannelName.value_or("main"), std::nullopt};
        {
            const std::scoped_lock guard(_lock);
            _users[peer] = user;
        }
        ChatProtocol answer = ChatProtocol::Now();
        answer.CommandType = CommandType::LoginResult;
        answer.Body = "True";
        answer.ClientInfo = chat::ClientInfo::Create(user.Token, user.Name);
        answer.ChannelName = user.Channel;
        // The newcomer is already among the users and so gets the ClientsChanged notice as well.
        // Sending the result first lets it learn its token before that.
        SendTo(peer, answer);
        ChatProtocol changed = ChatProtocol::Now();
        changed.CommandType = CommandType::ClientsChanged;
        changed.ChannelName = user.Channel;
        Broadcast(user.Channel, changed);
        return;
    }
    case CommandType::Message: {
        User author;
        {
            const std::scoped_lock guard(_lock);
            const auto found = _users.find(peer);
            // A message from a peer that has not logged in is dropped.
            if (found == _users.end()) {
                return;
            }
            author = found->second;
        }
        ChatProtocol message = ChatProtocol::Now();
        message.Body = packet.Body;
        message.BodyMetadata = packet.BodyMetadata;
        // The token is the one given at login, whereas the name is taken from this packet and is
        // empty if it carries no client info.
        message.ClientInfo = chat::ClientInfo::Create(author.Token, name);
        // A private message, addressed by token. It goes to the holder of that token and back to
        // the sender, once if they are the same, and stays out of the history. If nobody holds the
        // token, only the sender gets it.
        if (packet.SendTo) {
            message.SendTo = packet.SendTo;
            std::vector<net::PeerId> targets;
            {
                const std::scoped_lock guard(_lock);
                for (const auto& [other, user] : _users) {
                    if (user.Token == *packet.SendTo || other == peer) {
                        targets.push_back(other);
                    }
                }
            }
            for (const net::PeerId target : targets) {
                SendTo(target, message);
            }
            return;
        }
        // The channel named in the packet wins over the one chosen at login.
        message.ChannelName = packet.ChannelName.value_or(author.Channel);
        {
            const std::scoped_lock guard(_lock);
            auto& history = _history[*message.ChannelName];
            history.push_back(message);
            // Drops the oldest first: with a limit of 3, a fourth message would push out the
            // first.
            while (history.size() > static_cast<std::size_t>(chat::Consts::ChatChannelHistorySize)) {
                history.pop_front();
            }
        }
        // Reaches the users whose login channel this is, so a sender hears its own message only
        // when it writes to its own channel.
        Broadcast(*message.ChannelName, message);
        return;
    }
    case CommandType::SendHistory: {
        ChatProtocol answer = ChatProtocol::Now();
        answer.CommandType = CommandType::SendHistory;
        answer.ChannelName = packet.ChannelName;
        {
            const std::scoped_lock guard(_lock);
            // A channel without messages gets an empty history here, so the answer is an empty
            // list.
            const auto& history = _history[packet.ChannelName.value_or("")];
            answer.MessageHistory = std::vector<ChatProtocol>(history.begin(), history.end());
        }
        SendTo(peer, answer);
        return;
    }
    case CommandType::SendClientList: {
        ChatProtocol answer = ChatProtocol::Now();
        answer.CommandType = CommandType::SendClientList;
        answer.ChannelName = packet.ChannelName;
        answer.Clients = UsersOf(packet.ChannelName.value_or(""));
        SendTo(peer, answer);
        return;
    }
    case CommandType::ListChannels: {
        ChatProtocol answer = ChatProtocol::Now();
        answer.CommandType = CommandType::ListChannels;
        // The request's tag goes back unchanged, so the answer can be matched to it.
        answer.Tag = packet.Tag;
        answer.Body = R"(["main","trade"])";
        SendTo(peer, answer);
        return;
    }
    default: return;
    }
}

// Only announces the ban, to the whole channel of the named user, that user included. The user
// stays logged in, and nothing here counts the seconds down. If several users share the name, the
// last one visited is taken.
void StandInChatServer::Ban(const std::string& name, int seconds, chat::BanReason reason) {
    std::string token;
    std::string channel;
    {
        const std::scoped_lock guard(_lock);
        for (const auto& [peer, user] : _users) {
            if (user.Name == name) {
                token = user.Token;
                channel = user.Channel;
            }
        }
    }
    ChatProtocol ban = ChatProtocol::Now();
    ban.CommandType = CommandType::BanGranted;
    ban.ClientInfo = chat::ClientInfo::Create(token, name);
    ban.BanReason = reason;
    ban.Body = std::to_string(seconds);
    Broadcast(channel, ban);
}

void StandInChatServer::SendTo(net::PeerId peer, const ChatProtocol& packet) {
    const std::string text = chat::WriteFull(packet);
    Bytes data(text.begin(), text.end());
    {
        const std::scoped_lock guard(_lock);
        if (_cipher) {
            data = _cipher->Encrypt(data);
        }
        // Recorded after encryption, so Wire holds exactly the bytes handed to the host.
        _wire.push_back(data);
    }
    if (_host) {
        _host->Send(peer, data);
    }
}

void StandInChatServer::Broadcast(const std::string& channel, const ChatProtocol& packet) {
    // Peers are collected first, because SendTo takes the same lock and would deadlock inside the
    // loop above it.
    std::vector<net::PeerId> peers;
    {
        const std::scoped_lock guard(_lock);
        for (const auto& [peer, user] : _users) {
            if (user.Channel == channel) {
                peers.push_back(peer);
            }
        }
    }
    for (const net::PeerId peer : peers) {
        SendTo(peer, packet);
    }
}

std::vector<chat::ClientInfo> StandInChatServer::UsersOf(const std::string& channel) const {
    std::vector<chat::ClientInfo> users;
    const std::scoped_lock guard(_lock);
    for (const auto& [peer, user] : _users) {
        if (user.Channel == channel) {
            users.push_back(chat::ClientInfo::Create(user.Token, user.Name));
        }
    }
    return users;
}

std::vector<ChatProtocol> StandInChatServer::Received() const {
    const std::scoped_lock guard(_lock);
    // A copy, so the test can read it while the loop goes on adding packets.
    return _received;
}

std::vector<Bytes> StandInChatServer::Wire() const {
    const std::scoped_lock guard(_lock);
    return _wire;
}

int StandInChatServer::LoggedIn() const {
    const std::scoped_lock guard(_lock);
    return static_cast<int>(_users.size());
}

} // namespace kovar

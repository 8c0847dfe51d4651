#pragma once

#include "engine/net/app_message_host.h"
#include "engine/net/xtea_cipher.h"
#include "social/chat/chat_protocol.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace kovar {

/// A chat server on loopback that speaks the client's protocol, on a thread of its own. It echoes channel
/// messages to everybody in the channel, sender included, keeps a short history, names its users, hands out bans
/// when told to, and can be stopped and started again on the same port.
class StandInChatServer {
public:
    /// Without a key nothing is sealed. `applicationId` lets a test run a server of another application.
    explicit StandInChatServer(std::optional<net::XteaCipher::Key> key,
                               std::string applicationId = std::string(chat::Consts::ChatAppId));
    ~StandInChatServer();
    StandInChatServer(const StandInChatServer&) = delete;
    StandInChatServer& operator=(const StandInChatServer&) = delete;

    /// On `port`, or on a free one when it is 0. False if the port cannot be bound.
    bool Start(int port = 0);
    /// Drops every client at once.
    void Stop();
    int Port() const { return _port; }

    /// Tells everybody that the user of that name is banned.
    void Ban(const std::string& name, int seconds, chat::BanReason reason);
    /// Every packet received so far, in order.
    std::vector<chat::ChatProtocol> Received() const;
    /// Every datagram payload sent or received, as it went over the wire.
    std::vector<Bytes> Wire() const;
    int LoggedIn() const;

private:
    struct User {
        std::string Token;
        std::string Name;
        std::string Channel;
        std::optional<Bytes> Avatar;
    };

    void Loop();
    void Handle(net::PeerId peer, chat::ChatProtocol packet);
    void SendTo(net::PeerId peer, const chat::ChatProtocol& packet);
    void Broadcast(const std::string& channel, const chat::ChatProtocol& packet);
    std::vector<chat::ClientInfo> UsersOf(const std::string& channel) const;

    std::optional<net::XteaCipher::Key> _key;
    std::string _applicationId;
    std::unique_ptr<net::AppMessageHost> _host;
    std::unique_ptr<net::XteaCipher> _cipher;
    std::thread _thread;
    std::atomic<bool> _running{false};
    int _port = 0;
    int _nextToken = 0;

    mutable std::mutex _lock;
    std::map<net::PeerId, User> _users;
    std::map<std::string, std::deque<chat::ChatProtocol>> _history;
    std::vector<chat::ChatProtocol> _received;
    std::vector<Bytes> _wire;
};

} // namespace kovar

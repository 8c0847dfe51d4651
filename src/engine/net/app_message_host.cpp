/*
 * Sends a hash of the application identifier with each outgoing connection attempt and compares
 * the word of each incoming one with it. Connect records its peers in _outgoing and Poll records
 * those it admits in _accepted; the caller sees events only of peers in one of these sets.
 * Connect, Disconnect, Send and Poll take the same mutex, because they share the sets and the
 * transport.
 */
#include "engine/net/app_message_host.h"

#include <netdb.h>
#include <netinet/in.h>

namespace kovar::net {

AppMessageHost::AppMessageHost(std::string_view applicationId, float timeoutSeconds)
    : _word(WordOf(applicationId)), _transport(EnetOptions{.MaxMessageBytes = MaxMessageBytes,
                                                           .Channels = 1,
                                                           .TimeoutSeconds = timeoutSeconds,
                                                           .DropsUnansweringPeers = true}) {}

std::uint32_t AppMessageHost::WordOf(std::string_view applicationId) {
    std::uint32_t hash = 2166136261U;
    for (const char c : applicationId) {
        // FNV-1a. The cast keeps a byte above 127 from being sign-extended into the upper bits,
        // which would give other words where char is signed.
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619U;
    }
    return hash;
}

std::optional<Endpoint> AppMessageHost::Resolve(const std::string& host, int port) {
    if (std::optional<Endpoint> dotted = Endpoint::Parse(host, port)) {
        return dotted;
    }
    if (host.empty() || port < 0 || port > 65535) {
        return std::nullopt;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    // AF_INET in the hints makes this cast valid. Only the first address found is used.
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const Endpoint endpoint{ntohl(address->sin_addr.s_addr), static_cast<std::uint16_t>(port)};
    freeaddrinfo(found);
    return endpoint;
}

bool AppMessageHost::Open(Endpoint local, int maxPeers) {
    const std::scoped_lock guard(_lock);
    return _transport.Open(local, maxPeers);
}

int AppMessageHost::LocalPort() const {
    return _transport.LocalPort();
}

PeerId AppMessageHost::Connect(Endpoint remote) {
    const std::scoped_lock guard(_lock);
    const PeerId peer = _transport.Connect(remote, _word);
    if (peer != 0) {
        // Recorded under the same lock, so Poll cannot meet this peer's Connected event first and
        // judge it as an incoming attempt.
        _outgoing.insert(peer);
    }
    return peer;
}

void AppMessageHost::Disconnect(PeerId peer) {
    const std::scoped_lock guard(_lock);
    // From here on Poll drops whatever still arrives from this peer, its Disconnected event
    // included.
    _outgoing.erase(peer);
    _accepted.erase(peer);
    _transport.Disconnect(peer, 0);
}

bool AppMessageHost::Send(PeerId peer, ByteView message) {
    const std::scoped_lock guard(_lock);
    const bool sent = _transport.SendReliably(peer, message);
    _transport.Flush();
    return sent;
}

void AppMessageHost::Poll(std::vector<TransportEvent>& events) {
    const std::scoped_lock guard(_lock);
    _scratch.clear();
    _transport.Poll(_scratch);
    for (TransportEvent& event : _scratch) {
        if (event.What == TransportEvent::Kind::Connected && !_outgoing.contains(event.Peer)) {
            if (event.Word != _word) {
                // The peer enters neither set, so its later events are filtered out below.
                _transport.Disconnect(event.Peer, RefusedWord);
                continue;
            }
            _accepted.insert(event.Peer);
        }
        if (!_outgoing.contains(event.Peer) && !_accepted.contains(event.Peer)) {
            continue; // a refused peer, or one that this side has let go
        }
        if (event.What == TransportEvent::Kind::Disconnected) {
            _outgoing.erase(event.Peer);
            _accepted.erase(event.Peer);
        }
        events.push_back(std::move(event));
    }
}

} // namespace kovar::net

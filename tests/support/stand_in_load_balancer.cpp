/*
 * Accepts TCP connections and meets each RequestServer message with the behaviour that is set at
 * that moment. Every connection has its own Peer, and all of them share one State with the public
 * class. A call to Answer therefore also changes what connections that are already open will get.
 * The State's mutex guards all its fields.
 */
#include "support/stand_in_load_balancer.h"

#include "engine/sockets/tcp_stream.h"
#include "match/connection/loadbalancing/tcp_utils.h"

namespace kovar {

using namespace MasterServerProtocol;

// Owned jointly by the balancer, the factory that makes peers and each Peer, so it lasts until the
// last of them has gone.
struct StandInLoadBalancer::State {
    mutable std::mutex Mutex;
    Behaviour Mode = Behaviour::Answer;
    JoinInfo Join;
    ErrorCode Code = ErrorCode::SERVERS_ARE_FULL;
    std::vector<MessagePtr> Received;
    int Connections = 0;
};

class StandInLoadBalancer::Peer : public NetTransport::Connection {
public:
    explicit Peer(std::shared_ptr<State> state) : _state(std::move(state)) {}

protected:
    void OnConnectionEstablished(TcpStream& stream) override {
        // Kept so that ProcessMessage can close the connection; the Peer does not own it.
        _stream = &stream;
        const std::scoped_lock lock(_state->Mutex);
        // Counted before the mode is looked at, so connections that are closed at once are
        // included.
        ++_state->Connections;
        if (_state->Mode == Behaviour::CloseAtOnce) {
            stream.Close();
        }
    }

    void ProcessMessage(const MessagePtr& message) override {
        const std::scoped_lock lock(_state->Mutex);
        // Messages of other types are recorded too, but get no answer.
        _state->Received.push_back(message);
        if (message->TypeName() != "RequestServer") {
            return;
        }
        switch (_state->Mode) {
        case Behaviour::Answer:
        case Behaviour::CloseAfterAnswer: {
            auto answer = std::make_shared<RequestServerResponse>();
            // The answer carries the request's id, by which the two can be matched.
            answer->MessageId = message->MessageId;
            answer->JoinInfo = _state->Join;
            // SendMessage leaves the writing to the write loop, so a close straight after it could
            // cut the answer off. The other branch therefore writes the answer itself before it
            // closes.
            if (_state->Mode == Behaviour::Answer) {
                SendMessage(answer);
            } else {
                // Nothing else is queued, so the write loop is idle and the answer can go from here.
                NetMasterServer::TcpUtilsAsync::WriteMessageAsync(*_stream, *answer, {});
                _stream->Close();
            }
            break;
        }
        case Behaviour::Error: {
            auto answer = std::make_shared<Error>();
            answer->MessageId = message->MessageId;
            answer->Code = _state->Code;
            SendMessage(answer);
            break;
        }
        case Behaviour::CloseWithoutAnswer: _stream->Close(); break;
        // CloseAtOnce acts when a connection is made. One that was open before the mode was set
        // stays open, and its requests go unanswered, as with Silent.
        case Behaviour::CloseAtOnce:
        case Behaviour::Silent: break;
        }
    }

    void OnConnectionLost(const std::exception_ptr&) override {}

private:
    std::shared_ptr<State> _state;
    TcpStream* _stream = nullptr;
};

StandInLoadBalancer::StandInLoadBalancer(std::uint16_t port, const std::string& address)
    : _state(std::make_shared<State>()) {
    _server = std::make_unique<NetTransport::ServerBase>(
        std::make_unique<NetTransport::NetworkTcpListener>(address, port),
        [state = _state] { return std::make_shared<Peer>(state); }, "StandInLoadBalancer");
}

StandInLoadBalancer::~StandInLoadBalancer() = default;

std::uint16_t StandInLoadBalancer::Port() const {
    return _server->Port();
}

// Replaces all three settings together, so an argument left out goes back to its default and does
// not keep its earlier value.
void StandInLoadBalancer::Answer(Behaviour behaviour, JoinInfo join, ErrorCode code) {
    const std::scoped_lock lock(_state->Mutex);
    _state->Mode = behaviour;
    _state->Join = std::move(join);
    _state->Code = code;
}

std::vector<MessagePtr> StandInLoadBalancer::Received() const {
    const std::scoped_lock lock(_state->Mutex);
    return _state->Received;
}

int StandInLoadBalancer::Connections() const {
    const std::scoped_lock lock(_state->Mutex);
    return _state->Connections;
}

} // namespace kovar

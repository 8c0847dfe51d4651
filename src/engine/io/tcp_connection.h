#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kovar {

/// A plain, blocking TCP connection for short writes. Failures throw TcpError with the reason.
class TcpConnection {
public:
    class TcpError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// Gives up after `timeout`.
    static std::unique_ptr<TcpConnection> Connect(const std::string& host, int port, std::chrono::milliseconds timeout);
    ~TcpConnection();

    void WriteAll(std::string_view bytes);
    bool IsConnected() const;
    /// Does not throw.
    void Close();

private:
    struct State;
    explicit TcpConnection(std::unique_ptr<State> state);

    std::unique_ptr<State> _state;
};

} // namespace kovar

#include "social/chat/chat_client.h"
#include "support/free_port.h"
#include "support/stand_in_chat_server.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace kovar {
namespace {

const auto BenchKey = net::XteaCipher::KeyFromHex("00112233445566778899aabbccddeeff");

/// A frame's tick of a chat client whose server does not answer, with a connection and a message waiting.
void ChatTickWithoutAServer(benchmark::State& state) {
    chat::ChatClient client(chat::ChatSettings{.Key = BenchKey, .ConnectTimeoutSeconds = 3});
    client.Init("Ann", "127.0.0.1", FreePort(), true);
    client.Connect("main", Bytes{1});
    client.SendChatMessage("main", "anyone?");
    for (auto _ : state) {
        client.Update();
    }
}
BENCHMARK(ChatTickWithoutAServer);

/// Closing a client that is still trying to reach a server that does not answer: what quitting waits for.
void ChatCloseWhileConnecting(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto client = std::make_unique<chat::ChatClient>(chat::ChatSettings{.Key = BenchKey});
        client->Init("Ann", "127.0.0.1", FreePort(), true);
        client->Connect("main", Bytes{1});
        client->SendChatMessage("main", "anyone?");
        for (int frame = 0; frame < 3; ++frame) {
            client->Update();
        }
        state.ResumeTiming();
        client.reset();
    }
}
BENCHMARK(ChatCloseWhileConnecting)->Unit(benchmark::kMillisecond)->Iterations(10);

/// One message from a client through the stand-in server and back, sealed both ways.
void ChatMessageRoundTrip(benchmark::State& state) {
    StandInChatServer server(BenchKey);
    server.Start();
    chat::ChatClient client(chat::ChatSettings{.Key = BenchKey, .SettleSeconds = 0});
    client.Init("Ann", "127.0.0.1", server.Port(), true);
    int heard = 0;
    client.OnReceiveChannelMessage.Subscribe(&client, [&](const chat::ChatMessage&) { ++heard; });
    client.Connect("main", Bytes{1});
    while (!client.ClientInfo()) {
        client.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) {
        const int before = heard;
        client.SendChatMessage("main", "a message of a usual length, some forty characters");
        while (heard == before) {
            client.Update();
        }
    }
}
BENCHMARK(ChatMessageRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kovar

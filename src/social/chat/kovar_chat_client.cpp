/*
 * Ties the chat engine to the player's name, the device language and the configured server. Start
 * derives the room from the system locale and waits for the engine to be inited; OnChatInited then
 * passes it the coloured name and the address, once. Connect is a separate step for the owner to
 * call after Start, since it uses the room name chosen there, and it settles which identity the
 * chat sees. Later name changes reach the engine through the binding made in OnChatInited.
 */
#include "social/chat/kovar_chat_client.h"

#include "engine/core/console.h"
#include "engine/core/guid.h"
#include "engine/io/preferences.h"
#include "engine/scene/platform.h"
#include "foundation/config/kovar_config.h"
#include "metaclient/backend/request_queue.h"
#include "metaclient/backend/session_context.h"
#include "sharedlogic/modules/player_identity.h"
#include "social/chat/chat_client_engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

namespace kovar {
namespace {

/// Language tags and the names that the rooms are called by.
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> Languages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"eu", "Basque"},        {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"zh", "Chinese"},   {"cs", "Czech"},         {"da", "Danish"},     {"nl", "Dutch"},
    {"en", "English"},    {"et", "Estonian"},  {"fo", "Faroese"},       {"fi", "Finnish"},    {"fr", "French"},
    {"de", "German"},     {"el", "Greek"},     {"he", "Hebrew"},        {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},      {"ko", "Korean"},     {"lv", "Latvian"},
    {"lt", "Lithuanian"}, {"no", "Norwegian"}, {"nb", "Norwegian"},     {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},   {"sh", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"es", "Spanish"},    {"sv", "Swedish"},   {"th", "Thai"},          {"tr", "Turkish"},    {"uk", "Ukrainian"},
}};

std::string_view LanguageName(std::string_view locale) {
    // Cuts the region and encoding off: "pt-BR" gives "pt" and "en_US.UTF-8" gives "en". With no
    // separator the whole locale is the tag.
    std::string tag(locale.substr(0, locale.find_first_of("_-.@")));
    // The parameter is unsigned because std::tolower is undefined for negative char values.
    std::ranges::transform(tag, tag.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (tag == "vi") {
        return "Vietnamese";
    }
    // Must come before the table lookup, whose "zh" entry would put both scripts in one "Chinese"
    // room. The search uses the uncut locale and minds case: "zh_TW" and "zh-Hant" are
    // traditional, while "zh_CN" and a bare "zh" are simplified.
    if (tag == "zh") {
        const bool traditional = locale.find("TW") != std::string_view::npos ||
                                 locale.find("HK") != std::string_view::npos ||
                                 locale.find("Hant") != std::string_view::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    const auto found =
        std::ranges::find(Languages, std::string_view(tag), &std::pair<std::string_view, std::string_view>::first);
    // Players whose language is not listed share one room: "C.UTF-8" becomes the tag "c" and ends
    // in "Kovar_Main_Unknown".
    return found == Languages.end() ? "Unknown" : found->second;
}

/// A player who has never reached the backend has the empty id, the same for all such players; the chat would take
/// them for one user, whose ban would be everybody's. He gets an identity of his own, kept on the device.
Guid OfflineIdentity() {
    // A stored value that does not parse, or that parses to the empty id, falls through and is
    // replaced by a new one.
    if (const std::optional<Guid> kept = Guid::Parse(Preferences::GetString(KovarChatClient::OfflineIdentityKey))) {
        if (!kept->IsEmpty()) {
            return *kept;
        }
    }
    const Guid made = Guid::New();
    // Stored before it is returned, so that later starts find the id the chat already knows this
    // player by.
    Preferences::SetString(KovarChatClient::OfflineIdentityKey, made.ToString());
    Preferences::Save();
    return made;
}

} // namespace

std::string KovarChatClient::ChannelFor(std::string_view locale) {
    return "Kovar_Main_" + std::string(LanguageName(locale));
}

std::string KovarChatClient::DisplayName(std::string_view color, std::string_view name) {
    return fmt::format("<color=#{}>{}</color>", color, name);
}

void KovarChatClient::LogEvents(chat::ChatClientEngine& chat, Tracked& subscriber) {
    chat.OnConnected.Subscribe(&subscriber, [] { Console::Info("ChatClient: Connected"); });
    chat.OnDisconnected.Subscribe(&subscriber, [] { Console::Info("ChatClient: Disconnected"); });
    chat.OnJoinChannel.Subscribe(
        &subscriber, [](const std::string& channel) { Console::Info("ChatClient: Joined channel {}", channel); });
    chat.OnLeaveChannel.Subscribe(
        &subscriber, [](const std::string& channel) { Console::Info("ChatClient: Left channel {}", channel); });
    chat.OnReceiveChannelMessage.Subscribe(&subscriber, [](const chat::ChatMessage& message) {
        Console::Info("ChatClient: New message from {}: {}", message.FromName, message.Message);
    });
}

chat::ChatClientEngine* KovarChatClient::ChatClient() const {
    return _chat.Get();
}

bool KovarChatClient::HasServer() const {
    return _config && chat::ChatIsConfigured(*_config);
}

void KovarChatClient::Start() {
    // _requestQueue is left out of this test because Connect can do without it.
    if (!_playerIdentity || !_config || !_chat) {
        BuildUp();
    }
    // Set before the engine is checked, so ChannelName has its value even when there is no chat.
    _chatChannelName = ChannelFor(Platform::Current().SystemLocale);
    if (!_chat) {
        return;
    }
    // An engine that is already inited is served at once; otherwise its OnInit brings us to the
    // same method.
    if (_chat->Inited()) {
        OnChatInited();
    } else {
        _chat->OnInit.Subscribe(this, &KovarChatClient::OnChatInited);
    }
}

void KovarChatClient::OnChatInited() {
    // A second call must stop here, or LogEvents would subscribe again and each event would be
    // logged twice.
    if (_firstTimeInited || !_playerIdentity || !_config) {
        return;
    }
    _playerIdentity->PlayerName.Bind(this, &KovarChatClient::OnPlayerNameChanged);
    const std::string name = DisplayName(DefaultColor, _playerIdentity->PlayerName.Value());
    Console::Info("formattedMsg: {}", name);
    Console::Info("_config.ChatServerAddress: {}", _config->ChatServerAddress);
    Console::Info("_config.ChatServerPort: {}", _config->ChatServerPort);
    _chat->Init(name, _config->ChatServerAddress, _config->ChatServerPort, true);
    LogEvents(*_chat, *this);
    _firstTimeInited = true;
}

void KovarChatClient::Connect() {
    if (!_chat || !HasServer()) {
        return;
    }
    const std::optional<Bytes>& token = *SessionContext::Token;
    const Guid playerId = _requestQueue ? _requestQueue->PlayerId() : Guid();
    // Takes the first identity there is: the session token, then the backend's player id, then the
    // one kept on the device. OfflineIdentity is evaluated in the last case alone, so a player
    // with a token or an id gets no offline identity stored here.
    Bytes id = token ? *token : (playerId.IsEmpty() ? OfflineIdentity() : playerId).ToBytes();
    _chat->Connect(_chatChannelName, std::move(id));
}

void KovarChatClient::OnPlayerNameChanged(const std::string& /*newName*/) {
    // The name is read from the property rather than from the argument, then wrapped in colour
    // again.
    if (_chat && _playerIdentity) {
        _chat->RenamePlayer(DisplayName(DefaultColor, _playerIdentity->PlayerName.Value()));
    }
}

void KovarChatClient::OnBuyPremuim() {
    if (_chat && _playerIdentity) {
        _chat->RenamePlayer(DisplayName(PremiumColor, _playerIdentity->PlayerName.Value()));
    }
}

void KovarChatClient::OnDestroy() {
    // The name was bound in OnChatInited, which sets the flag at its end, so there is a binding to
    // undo only when the flag is set.
    if (_playerIdentity && _firstTimeInited) {
        _playerIdentity->PlayerName.Unbind(this);
    }
}

} // namespace kovar

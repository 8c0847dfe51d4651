/*
 * Runs the menu's chat: the window, its message rows, the unread marker and the choice of input
 * field. Messages come as events from the chat engine and go into a fixed ring of rows, where the
 * oldest row is refilled for the newest message. Connection events switch the send button and the
 * status colour, and Update retries after a lost connection. The flag _isShow holds the intended
 * state of the window, which changes as soon as a slide begins, while the object itself stays
 * active until a hiding slide has ended.
 */
#include "ui/menu/chat_screen.h"

#include "engine/animation/tween.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/label.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/core/console.h"
#include "engine/core/date_time.h"
#include "engine/input/input.h"
#include "engine/scene/platform.h"
#include "engine/scene/time.h"
#include "foundation/localization/localization_data.h"
#include "foundation/scene_helpers/sprite_atlas_utils.h"
#include "sharedlogic/definitions/identity_defs.h"
#include "sharedlogic/modules/player_identity.h"
#include "social/chat/chat_client.h"
#include "social/chat/chat_client_engine.h"
#include "social/chat/kovar_chat_client.h"
#include "ui/framework/gui.h"
#include "ui/framework/widgets/ui_utils.h"

#include <fmt/format.h>

#include <regex>

namespace kovar {
namespace {

constexpr Color Connected{0, 1, 0, 1};
constexpr Color Disconnected{1, 0, 0, 1};

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but white space has no first character to keep; passing npos on to substr
    // would throw. For two spaces, "hi" and a line break, first is 2 and last is 3, which gives a
    // length of 2.
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The names serve the log and also form localization keys, such as ChatBanFlood, so a changed name
// needs a changed key. A value outside the enum falls through to None.
std::string_view ReasonName(chat::BanReason reason) {
    switch (reason) {
    case chat::BanReason::None: return "None";
    case chat::BanReason::Flood: return "Flood";
    case chat::BanReason::BadWord: return "BadWord";
    case chat::BanReason::UserReported: return "UserReported";
    case chat::BanReason::AdminBan: return "AdminBan";
    case chat::BanReason::RichText: return "RichText";
    case chat::BanReason::Links: return "Links";
    }
    return "None";
}

/// Rich-text tags such as the colour around a player's name.
std::string WithoutTags(const std::string& text) {
    // The match is the shortest one, so a name between an opening and a closing tag survives; a
    // greedy match would remove the name with them. A bracket that is never closed stays in the
    // text. The pattern is static to be compiled only once.
    static const std::regex tags("<.*?>");
    return std::regex_replace(text, tags, "");
}

} // namespace

// A row

void UiMsgChatView::SetMsg(const chat::ChatMessage& message) {
    // A row can be filled before its Wake has injected the avatar list, so the injection is made
    // here if it is still lacking.
    if (!avatarsDef) {
        BuildUp();
    }
    const DateTime local = DateTime::FromTicks(ToLocalTime(message.Time));
    if (_msgText) {
        _msgText->Text = message.Message;
    }
    if (_timeText) {
        // Both parts are padded to two digits: five past nine reads 09:05.
        _timeText->Text = fmt::format("{:02}:{:02}", local.Hour, local.Minute);
    }
    if (_senderText) {
        _senderText->Text = message.FromName;
    }
    // The metadata carries the name of the sender's avatar sprite, as SendMessage packs it. A
    // message without any gets the sprite of the default avatar.
    std::string sprite = message.MessageMetadata ? std::string(AsText(*message.MessageMetadata)) : std::string();
    if (sprite.empty() && avatarsDef) {
        for (const PlayerAvatarDef& avatar : *avatarsDef) {
            if (avatar.Id == "avatarDefault") {
                sprite = avatar.Foreground;
            }
        }
    }
    if (_senderAvatar && spriteAtlas) {
        if (SpritePtr found = SpriteAtlasUtils::GetCachedSprite(*spriteAtlas, sprite)) {
            _senderAvatar->Source = std::move(found);
        }
    }
}

// The window

void UiChatScreen::Start() {
    if (KovarChatClient* glue = _chat.Get(); glue && glue->ChatClient()) {
        chat::ChatClientEngine& engine = *glue->ChatClient();
        engine.OnReceiveChannelMessage.Subscribe(this, &UiChatScreen::OnChannelMessage);
        engine.OnConnected.Subscribe(this, &UiChatScreen::OnConnectionChanged);
        engine.OnDisconnected.Subscribe(this, &UiChatScreen::OnConnectionChanged);
        engine.OnBanGranted.Subscribe(this, &UiChatScreen::OnBanGranted);
        engine.OnBanWarning.Subscribe(this, &UiChatScreen::OnBanWarning);
        // Remembers that the handlers are in place, so OnDestroy undoes them, and disconnects,
        // only for a window that did subscribe.
        _listening = true;
    }
    _isFirstInit = false;
    if (_contentMsg && _msgTemplate) {
        // The rows are made once, hidden, and then only reused. Their number is the limit on the
        // messages in view.
        for (int i = 0; i < _chatMessageCount; ++i) {
            SceneObject& row = _contentMsg->AddChild("Message");
            _msgTemplate(row);
            row.SetActive(false);
            _pool.push_back(row.GetComponent<UiMsgChatView>());
        }
    }
    // The connection may have changed before the handlers were in place, so the current state is
    // read once by hand.
    OnConnectionChanged();
}

void UiChatScreen::OnEnable() {
    Show();
    if (_chat && _chat->HasServer() && _chat->FirstTimeInited() && !_chat->ChatClient()->Client().IsConnected()) {
        Connect();
    }
}

void UiChatScreen::Show() {
    _isShow = true;
    Object().SetActive(true);
    if (_content) {
        RectTransform& panel = *_content;
        // Slides from wherever the panel is, so a window reopened halfway through hiding turns
        // back without a jump. Only x is written; y keeps its value.
        TweenValue(
            panel, [](RectTransform& rect) { return rect.AnchoredPosition().x; },
            [](RectTransform& rect, float x) { rect.SetAnchoredPosition({x, rect.AnchoredPosition().y}); }, 0.0f,
            SlideSeconds)
            .SetUnscaled();
    }
    MoveScrollDown();
}

void UiChatScreen::Hide() {
    _isShow = false;
    if (!_content) {
        if (_gui) {
            _gui->Hide(&Object());
        }
        return;
    }
    RectTransform& panel = *_content;
    // Moves the panel out by its own width and 50 more: a width of 600 gives -650.
    const float away = -(50 + panel.Size().x);
    TweenValue(
        panel, [](RectTransform& rect) { return rect.AnchoredPosition().x; },
        [](RectTransform& rect, float x) { rect.SetAnchoredPosition({x, rect.AnchoredPosition().y}); }, away,
        SlideSeconds)
        .SetUnscaled()
        .OnComplete([this] {
            // Show may have been called during the slide. The flag is then true again, and the
            // reopened window must not be hidden.
            if (_gui && !_isShow) {
                _gui->Hide(&Object());
            }
        });
}

void UiChatScreen::ShowChatWindow() {
    Object().SetActive(true);
}

void UiChatScreen::SetChatWindowVisible(bool visible) {
    Object().SetActive(visible);
}

void UiChatScreen::MoveScrollDown() {
    if (_scroll) {
        // The rebuild comes first, so that the bottom is measured with the newest row included.
        Layout::Rebuild(RectTransform::Of(_scroll->Object()));
        _scroll->SetNormalizedPosition(0);
    }
}

void UiChatScreen::Connect() {
    ++_connectCount;
    Console::Info("Connecting to chat server {}", _connectCount);
    if (_chat) {
        _chat->Connect();
    }
}

void UiChatScreen::Update() {
    if (_isShow && Input::WentDown(KeyCode::Escape)) {
        Input::Consume(KeyCode::Escape);
        Hide();
    }
    chat::ChatClientEngine* engine = _chat ? _chat->ChatClient() : nullptr;
    // An attempt under way is left to finish.
    if (engine && engine->Inited() && _chat->HasServer() &&
        engine->Client().State() == chat::ChatClient::STATE::DISCONNECTED && Time::Real() - _lastReconnectAttempt > 1) {
        // Noted before the attempt, so a failed one also counts and the next waits for more than a
        // second. The very low initial value lets the first attempt through at once.
        _lastReconnectAttempt = Time::Real();
        Connect();
    }
    const bool touched = Platform::Current().IsMobile ? !Input::Touches().empty() : Input::WentDown(KeyCode::MouseLeft);
    if (touched) {
        // Each touch restarts the wait: with touches at 0 and 3 seconds, isTouch clears at 8.
        // Without the stop, the first wait would clear it at 5. On mobile a finger held down
        // counts in each frame, the mouse only when pressed.
        routine.Stop();
        isTouch = true;
        if (Object().IsActive()) {
            routine = StartRoutine(WaitTouch());
        }
    }
}

Routine UiChatScreen::WaitTouch() {
    co_await WaitRealSeconds{TouchHoldSeconds};
    isTouch = false;
}

// Turns the ring by one: the front row, the oldest, goes to the back and becomes the last child.
// With 20 rows, message 21 takes the row of message 1. The pool must not be empty, which
// OnChannelMessage checks. The index comes from the parent's children because info lines sit among
// the rows.
UiMsgChatView& UiChatScreen::GetMsgFromPool() {
    Handle<UiMsgChatView> row = _pool.front();
    _pool.erase(_pool.begin());
    _pool.push_back(row);
    row->Object().SetActive(true);
    row->Object().SetSiblingIndex(static_cast<int>(row->Object().Parent()->Children().size()) - 1);
    return *row;
}

void UiChatScreen::OnChannelMessage(const chat::ChatMessage& message) {
    if (_pool.empty()) {
        return;
    }
    GetMsgFromPool().SetMsg(message);
    // While the player has touched the screen lately, the list stays where it is instead of
    // jumping away from what is being read.
    if (!isTouch) {
        StartRoutine([this]() -> Routine {
            co_await WaitRealSeconds{0.1f};
            MoveScrollDown();
        });
    }
}

void UiChatScreen::OnConnectionChanged() {
    chat::ChatClientEngine* engine = _chat ? _chat->ChatClient() : nullptr;
    const bool connected = engine && engine->Client().IsConnected();
    // The notice tells of a missing server, not of a lost connection, which the colour and the
    // send buttons show.
    SetShown(_offlineNotice, !(_chat && _chat->HasServer()));
    if (!connected && _isShow && _chat && _chat->HasServer()) {
        Connect();
    }
    SetShown(_sendButton, connected);
    SetShown(_sendDisabled, !connected);
    if (_connectionImage) {
        _connectionImage->Tint = connected ? Connected : Disconnected;
    }
}

std::string UiChatScreen::BanReasonText(chat::BanReason reason) const {
    return _localizationData ? _localizationData->Get("ChatBan" + std::string(ReasonName(reason)))
                             : std::string(ReasonName(reason));
}

void UiChatScreen::AddInfoLine(const std::string& text) {
    if (!_contentMsg || !_infoChat) {
        return;
    }
    SceneObject& line = _contentMsg->AddChild("Info");
    _infoChat(line);
    line.SetActive(true);
    if (const Handle<Label> label = line.GetComponentInChildren<Label>(Search::IncludeInactive)) {
        label->Text = text;
    }
}

void UiChatScreen::OnBanGranted(const chat::ClientInfo& who, chat::BanReason reason, int seconds) {
    const std::string name = who.Name.value_or("");
    Console::Info("{} ban for {} in: {}", name, ReasonName(reason), seconds);
    if (_localizationData) {
        // The notice is plain text, so the colour tags of the name would show.
        AddInfoLine(_localizationData->Format("BanInfoDescription", WithoutTags(name), seconds, BanReasonText(reason)));
    }
}

void UiChatScreen::OnBanWarning(const std::string& /*channel*/, chat::BanReason reason) {
    Console::Info("Ban warning for {}", ReasonName(reason));
    if (_localizationData) {
        AddInfoLine(_localizationData->Format("BanWarning", BanReasonText(reason)));
    }
}

void UiChatScreen::SendMessage() {
    const bool asian = _localizationData && _localizationData->IsAsian();
    // The Asian field is used only if there is one; otherwise the ordinary field serves all
    // languages.
    const Handle<InputField> field = asian && _inputFieldAsian ? _inputFieldAsian : _inputField;
    if (!field) {
        return;
    }
    std::string text = Trimmed(field->Text());
    if (text.empty()) {
        return;
    }
    text = WithoutTags(text);
    std::optional<Bytes> metadata;
    if (playerIdentity) {
        if (const PlayerAvatarDef* avatar = playerIdentity->Avatar.Value()) {
            // The sprite name travels as raw bytes with the message, and SetMsg turns them back
            // into text at the other end. Without an avatar the metadata stays unset.
            const ByteView bytes = AsBytes(avatar->Foreground);
            metadata = Bytes(bytes.begin(), bytes.end());
        }
    }
    if (_chat && _chat->ChatClient()) {
        // The callback captures nothing, so it can run after the window is gone.
        _chat->ChatClient()->SendChatMessage(
            _chat->ChannelName(), text, [](bool sent) { Console::Info("Res for send is {}", sent ? "True" : "False"); },
            metadata);
    }
    field->SetText("");
}

void UiChatScreen::OnDestroy() {
    if (_listening && _chat && _chat->ChatClient()) {
        chat::ChatClientEngine& engine = *_chat->ChatClient();
        // The handlers go before the disconnect: otherwise its event could reach
        // OnConnectionChanged, which connects again while the window counts as shown.
        engine.OnReceiveChannelMessage.Unsubscribe(this);
        engine.OnConnected.Unsubscribe(this);
        engine.OnDisconnected.Unsubscribe(this);
        engine.OnBanGranted.Unsubscribe(this);
        engine.OnBanWarning.Unsubscribe(this);
        engine.Disconnect();
    }
    for (const Handle<UiMsgChatView>& row : _pool) {
        if (row) {
            row->Object().SetActive(false);
        }
    }
}

// The button

void UiChatButton::OnEnable() {
    if (_chatClient && _chatClient->ChatClient()) {
        _chatClient->ChatClient()->OnReceiveMessage.Subscribe(this, [this](const std::string&, const std::string&) {
            // The window is looked up at each message, so the marker follows its state at that
            // moment, including a window that has begun to slide out.
            const Handle<UiChatScreen> window = _gui ? _gui->Get<UiChatScreen>() : nullptr;
            if (_unreadMessageGO && !(window && window->IsShow())) {
                _unreadMessageGO->SetActive(true);
            }
        });
    }
}

void UiChatButton::OnDisable() {
    if (_chatClient && _chatClient->ChatClient()) {
        _chatClient->ChatClient()->OnReceiveMessage.Unsubscribe(this);
    }
}

void UiChatButton::ShowChatScreen() {
    SetShown(_unreadMessageGO, false);
    if (_gui) {
        _gui->Show<UiChatScreen>(GuiScreenType::Overlay);
    }
}

// The input switcher

void UiChineseInputSwitcher::Wake() {
    BuildUp();
    if (_localization) {
        _localization->OnChangeLocale.Subscribe(this, &UiChineseInputSwitcher::Apply);
    }
    Apply();
}

// Exactly one of the two fields is active. SendMessage picks by the same test of the language, so
// it reads the field that the player sees.
void UiChineseInputSwitcher::Apply() {
    const bool asian = _localization && _localization->IsAsian();
    if (_defaultInput) {
        _defaultInput->Object().SetActive(!asian);
    }
    if (_asianInput) {
        _asianInput->Object().SetActive(asian);
    }
}

void UiChineseInputSwitcher::OnDestroy() {
    if (_localization) {
        _localization->OnChangeLocale.Unsubscribe(this);
    }
}

} // namespace kovar

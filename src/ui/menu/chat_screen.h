#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "foundation/injection/dependency.h"

#include <memory>
#include <string>
#include <vector>

namespace kovar {

class Gui;
class ImageView;
class InputField;
class KovarChatClient;
class Label;
class LocalizationData;
class PlayerIdentity;
class RectTransform;
class ScrollView;
class SpriteAtlas;
struct PlayerAvatarDef;

namespace chat {
struct ChatMessage;
struct ClientInfo;
enum class BanReason : std::int32_t;
} // namespace chat

/// One line of the chat window: the sender's avatar and name, the time and the text.
class UiMsgChatView final : public Component, public Injectable {
public:
    std::shared_ptr<SpriteAtlas> spriteAtlas;
    Handle<Label> _msgText;
    Handle<Label> _timeText;
    Handle<Label> _senderText;
    Handle<ImageView> _senderAvatar;

    void SetMsg(const chat::ChatMessage& message);

private:
    void Wake() override { BuildUp(); }

    Dependency<std::vector<PlayerAvatarDef>> avatarsDef{this};
};

/// The chat window of the menu: the room's newest messages in rows that it reuses, what the player types, ban notices
/// and the state of the connection. While it is shown and the chat is not connected, it tries again once a second.
class UiChatScreen final : public Component, public Injectable {
public:
    static constexpr float SlideSeconds = 0.3f;
    static constexpr float TouchHoldSeconds = 5;

    int _chatMessageCount = 20;
    Handle<RectTransform> _content;
    Handle<ScrollView> _scroll;
    Handle<SceneObject> _contentMsg;
    Template _msgTemplate;
    Template _infoChat;
    Handle<InputField> _inputField;
    Handle<InputField> _inputFieldAsian;
    Handle<SceneObject> _sendButton;
    Handle<SceneObject> _sendDisabled;
    Handle<ImageView> _connectionImage;
    /// Shown while there is no chat server at all.
    Handle<SceneObject> _offlineNotice;

    void SendMessage();
    void Show();
    void Hide();
    void HideChatWindow() { Hide(); }
    void ShowChatWindow();
    void SetChatWindowVisible(bool visible);
    void MoveScrollDown();

    bool IsShow() const { return _isShow; }
    bool IsFirstInit() const { return _isFirstInit; }
    bool IsTouch() const { return isTouch; }
    /// Oldest first.
    const std::vector<Handle<UiMsgChatView>>& Pool() const { return _pool; }
    int ConnectCount() const { return _connectCount; }

private:
    void Wake() override { BuildUp(); }
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void Connect();
    void OnChannelMessage(const chat::ChatMessage& message);
    void OnConnectionChanged();
    void OnBanGranted(const chat::ClientInfo& who, chat::BanReason reason, int seconds);
    void OnBanWarning(const std::string& channel, chat::BanReason reason);
    void AddInfoLine(const std::string& text);
    UiMsgChatView& GetMsgFromPool();
    std::string BanReasonText(chat::BanReason reason) const;
    Routine WaitTouch();

    Dependency<KovarChatClient> _chat{this};
    Dependency<Gui> _gui{this};
    Dependency<LocalizationData> _localizationData{this};
    Dependency<PlayerIdentity> playerIdentity{this};
    std::vector<Handle<UiMsgChatView>> _pool;
    bool isTouch = false;
    RoutineHandle routine;
    int _connectCount = 0;
    double _lastReconnectAttempt = -1e9;
    bool _isShow = false;
    bool _isFirstInit = true;
    bool _listening = false;
};

/// The menu's chat button, with a marker that lights when a message comes while the window is not shown.
class UiChatButton final : public Component, public Injectable {
public:
    Handle<SceneObject> _unreadMessageGO;

    void ShowChatScreen();

private:
    void Wake() override { BuildUp(); }
    void OnEnable() override;
    void OnDisable() override;

    Dependency<KovarChatClient> _chatClient{this};
    Dependency<Gui> _gui{this};
};

/// Offers the plain input field instead of the rich one while the language is an Asian one.
class UiChineseInputSwitcher final : public Component, public Injectable {
public:
    Handle<InputField> _defaultInput;
    Handle<InputField> _asianInput;

private:
    void Wake() override;
    void OnDestroy() override;
    void Apply();

    Dependency<LocalizationData> _localization{this};
};

} // namespace kovar

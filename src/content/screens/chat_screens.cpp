/*
 * Builds the chat window as a tree of nodes and fills the fields of UiChatScreen with the parts it
 * needs later. Registration hands over only the builder, so registering makes no node itself. The
 * builder in turn gives the screen two further builders, one for message rows and one for notices.
 * Input comes back as events: the close button leads to Hide, the send button and both text fields
 * to SendMessage.
 */
#include "content/screens/chat_screens.h"

#include "content/screens/ladder_screens.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/scroll_view.h"
#include "ui/framework/gui_screen.h"
#include "ui/framework/kit/kit.h"
#include "ui/menu/chat_screen.h"

namespace kovar {

using namespace kit;

namespace {

constexpr float PanelWidth = 820;
constexpr float AvatarSize = 64;

void BuildMessageRow(SceneObject& root) {
    // Rows and notices span the list, or their wrapped text would have no width to wrap in.
    const Node row = Node(root).Fill().Row(16).Pad({8, 8, 8, 8}).Align(TopLeft).HugHeight();
    auto& view = row.With<UiMsgChatView>();
    view.spriteAtlas = AvatarIcons();
    // The clip radius is half the size, 32 of 64, which makes the avatar round. The default icon
    // goes in before the picture, so a picture lies over it.
    const Node avatar = row.AddPanel("Avatar", Look::Sunken).Size(AvatarSize).Clip(AvatarSize / 2);
    avatar.AddIcon("Default", Icons::User, 36, Theme::Dim);
    view._senderAvatar = avatar.AddPicture("Picture").Fill();
    const Node text = row.AddColumn("Text", 4).Grow().Align(TopLeft);
    const Node head = text.AddRow("Head", 12).Align(Left);
    view._senderText = head.AddLabel("Sender", {}, Theme::Strong).Rich();
    view._timeText = head.AddLabel("Time", {}, Theme::Caption);
    view._msgText = text.AddLabel("Message", {}, Theme::Body).Wrap().Align(TopLeft);
}

// Unlike a message row, a notice carries no view component; its text is the label named "Text".
void BuildInfoLine(SceneObject& root) {
    Node(root)
        .Fill()
        .Column()
        .Pad({8, 8, 8, 8})
        .HugHeight()
        .AddLabel("Text", {}, {24, false, false, Theme::Accent})
        .Wrap()
        .Align(Left);
}

void BuildChatScreen(SceneObject& root, UiChatScreen& screen) {
    const Node canvas = Node(root).Fill();
    const Node panel = canvas.AddPanel("Panel").Dock(Left, PanelWidth).Column(16).Pad({32, 32, 32, 32}).Blocking();
    // Nearly opaque: the menu's cards behind would show through as ghosts of text.
    panel.AddBox("Ground", Theme::Ink.WithAlpha(0.96f), 0).Float().Fill();
    screen._content = panel;

    const Node header = panel.AddRow("Header", 16).Height(Theme::ControlSize);
    screen._connectionImage = header.AddBox("Status", Theme::Danger, Shape::Round).Size(20).Get<ImageView>();
    header.AddLabel("Title", Key("ChatTitle"), Theme::Title);
    header.AddSpace();
    header.AddIconButton("Close", Icons::Close).OnClick(&screen, &UiChatScreen::Hide);

    screen._offlineNotice = panel.AddLabel("Offline", Key("ChatOffline"), Theme::Caption).Wrap().Align(Left);
    const Node list = panel.AddScrollList("Messages", Vertical, 4).Grow();
    screen._scroll = list.Get<ScrollView>();
    screen._contentMsg = list.Content();
    // Functions, not nodes: this builder itself puts no row into the list.
    screen._msgTemplate = BuildMessageRow;
    screen._infoChat = BuildInfoLine;

    const Node input = panel.AddRow("Input", 16).Height(Theme::ControlSize);
    const Node field = input.AddInputField("Field", Key("ChatPlaceholder"), 200).Grow();
    const Node asian = input.AddInputField("AsianField", Key("ChatPlaceholder"), 200).Grow();
    screen._inputField = field.Get<InputField>();
    screen._inputFieldAsian = asian.Get<InputField>();
    // The switcher and the screen hold the same two fields, so both must exist first.
    auto& switcher = input.With<UiChineseInputSwitcher>();
    switcher._defaultInput = screen._inputField;
    switcher._asianInput = screen._inputFieldAsian;
    screen._sendButton =
        input.AddIconButton("Send", Icons::Send, Look::Accent).OnClick(&screen, &UiChatScreen::SendMessage);
    // This twin has no click handler, so pressing it sends nothing.
    screen._sendDisabled = input.AddIconButton("SendDisabled", Icons::Send).Disabled();
    // Submitted passes the text, but the handler drops it, since SendMessage takes no argument.
    // The screen is captured by reference and must outlive the subscription.
    screen._inputField->Submitted.Subscribe(&screen, [&screen](const std::string&) { screen.SendMessage(); });
    screen._inputFieldAsian->Submitted.Subscribe(&screen, [&screen](const std::string&) { screen.SendMessage(); });
}

} // namespace

void RegisterChatScreens() {
    RegisterScreen(BuildChatScreen);
}

} // namespace kovar

// The chat and a local profile on their own, without the menu: a sample for who wires the chat into another scene.

#include "content/tools/dev_scenes.h"
#include "engine/core/console.h"
#include "engine/core/guid.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/scene/platform.h"
#include "engine/scene/scenes.h"
#include "foundation/config/kovar_config.h"
#include "foundation/logging/configure_log_behaviour.h"
#include "foundation/startup/initializer.h"
#include "metaclient/commands/command_processor.h"
#include "metaclient/reachability/internet_reachability.h"
#include "sharedlogic/core/default_state_factory.h"
#include "sharedlogic/core/serializer.h"
#include "sharedlogic/definitions/definitions.h"
#include "sharedlogic/shared_logic_core.h"
#include "social/chat/chat_client_engine.h"
#include "social/chat/kovar_chat_client.h"
#include "ui/framework/kit/theme.h"

namespace kovar {
namespace {

/// Keeps its profile in "save.bin" of the data folder, with no definitions, and joins the room "main" under a name
/// of its own with a new identity at each start. Needs a CommandProcessor on its object.
class SuperSimpleExample final : public Component {
public:
    static constexpr std::string_view PlayerName = "QWE_PlayerName";
    static constexpr std::string_view Channel = "main";

private:
    void Start() override {
        // The profile comes first, so that the shared logic is registered before the chat starts,
        // and also when there is no chat engine and the method ends early.
        LoadProfile();
        const Resolved<chat::ChatClientEngine> chat = ContainerHolder::Container().Resolve<chat::ChatClientEngine>();
        if (!chat) {
            return;
        }
        // The engine may be ready before or after this component. A ready one is used at once,
        // otherwise its event starts the chat.
        if (chat->Inited()) {
            StartChat(*chat);
        } else {
            chat->OnInit.Subscribe(this, [this, chat] { StartChat(*chat); });
        }
    }

    void LoadProfile() {
        const std::filesystem::path file = Platform::Current().DataFolder.string() + "/save.bin";
        std::shared_ptr<S::UserProfile> profile;
        if (std::filesystem::exists(file)) {
            try {
                profile = Serializer::Deserialize<std::shared_ptr<S::UserProfile>>(AsBytes(Files::Read(file)));
            } catch (const std::exception& error) {
                Console::Error("{} is damaged ({}); starting with a new profile", file.string(), error.what());
            }
        }
        // Reached with no profile both when the file is missing and when reading it threw, so
        // either case starts from the default state.
        if (!profile) {
            profile = std::make_shared<S::UserProfile>(DefaultStateFactory().MakeDefaultState(Guid()));
        }
        _logic = std::make_shared<SharedLogicCore>(profile, _definitions);
        Container& container = ContainerHolder::Container();
        container.RegisterInstance<ISharedLogic>(_logic);
        // Registered only if the processor is on this same object, and after the logic, so that
        // whoever resolves the processor can find the logic too.
        if (const Handle<CommandProcessor> processor = GetComponent<CommandProcessor>()) {
            container.RegisterInstance<CommandProcessor>(processor);
        }
        // The one place where this component saves. It writes the state back straight after
        // loading, so a first run leaves a file behind, and a new profile replaces a file that
        // could not be read.
        Files::WriteAtomically(file, AsText(_logic->SerializedState()));
    }

    void StartChat(chat::ChatClientEngine& chat) {
        if (_chatStarted) {
            return;
        }
        // Set before the configuration is looked at, so a start without a chat server counts as
        // well, and a repeated event does not try again or log the message twice.
        _chatStarted = true;
        const Resolved<KovarConfig> config = ContainerHolder::Container().Resolve<KovarConfig>();
        if (!config || !chat::ChatIsConfigured(*config)) {
            Console::Info("The sample has no chat server to talk to");
            return;
        }
        chat.Init(std::string(PlayerName), config->ChatServerAddress, config->ChatServerPort, true);
        // Logging is attached between Init and Connect, so that the events of connecting are
        // logged too.
        KovarChatClient::LogEvents(chat, *this);
        chat.Connect(std::string(Channel), Guid::New().ToBytes());
    }

    // Declared before the logic that is made with it, so this component destroys it after
    // releasing its own hold on the logic.
    Definitions _definitions;
    std::shared_ptr<SharedLogicCore> _logic;
    bool _chatStarted = false;
};

void BuildSuperSimpleExample(Scene& scene) {
    scene.Add("Logging").Add<ConfigureLogBehaviour>();
    // Added ahead of the example, whose Start looks up the chat engine and the configuration in
    // the container.
    scene.Add("Initializer").Add<Initializer>();
    scene.Add("Reachability").Add<InternetReachabilityInit>();
    auto& camera = scene.Add("Camera").Add<Camera>();
    camera.Clear = ClearMode::SolidColor;
    camera.BackgroundColor = Theme::Ink;
    SceneObject& example = scene.Add("Example");
    // The example looks for the processor on its own object in Start, so both are added here.
    example.Add<CommandProcessor>();
    example.Add<SuperSimpleExample>();
}

} // namespace

void RegisterSuperSimpleExample() {
    Scenes::Register("SuperSimpleExample", BuildSuperSimpleExample);
}

} // namespace kovar

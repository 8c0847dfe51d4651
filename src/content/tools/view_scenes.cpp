// The developers' scenes of the match's look and sound: a character whose parts are switched by hand, and a
// rifle's shot and reload sounds on a loop.

#include "content/models/character_models.h"
#include "content/tools/dev_scenes.h"
#include "engine/audio/audio_listener.h"
#include "engine/canvas/immediate_panel.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "foundation/logging/configure_log_behaviour.h"
#include "match/gameplay/view/character_customization.h"
#include "match/gameplay/view/match_sounds.h"

#include <fmt/format.h>

namespace kovar {
namespace {

SceneObject& AddCamera(Scene& scene, Vec3 position, Quat rotation) {
    SceneObject& sun = scene.Add("Sun");
    sun.SetRotation(Euler(40, 150, 0));
    sun.Add<Light>();
    SceneObject& eye = scene.Add("Camera");
    eye.SetTag(std::string(Camera::MainTag));
    eye.SetPose(position, rotation);
    auto& camera = eye.Add<Camera>();
    camera.Clear = ClearMode::SolidColor;
    camera.BackgroundColor = Color::Hex(0x5A6470);
    camera.NearClip = 0.05f;
    camera.FieldOfView = 40;
    return eye;
}

/// The character items as candidate parts, each with the mesh and material of its template.
std::vector<CustomizationPart> CandidateParts() {
    std::vector<CustomizationPart> parts;
    for (const CharacterItemModel& item : CharacterItemModels()) {
        const Template build = Resources::FindTemplate(CharacterItemPath(item));
        if (!build) {
            continue;
        }
        SceneObject& made = Instantiate(build);
        made.SetActive(false);
        if (const Handle<SkinnedMeshRenderer> source = made.GetComponent<SkinnedMeshRenderer>()) {
            parts.push_back({.Id = static_cast<int>(parts.size()),
                             .Mesh = source->SharedMesh,
                             .Material = source->Materials.empty() ? nullptr : source->Materials.front(),
                             .Type = item.Part == CharacterPart::Head    ? CustomizationType::Head
                                     : item.Part == CharacterPart::Torso ? CustomizationType::Body
                                                                         : CustomizationType::Legs});
        }
        Destroy(made);
    }
    return parts;
}

class CustomizationPanel final : public Component {
public:
    Handle<CharacterCustomization> customization;

private:
    void Update() override {
        if (!customization) {
            return;
        }
        _panel.Begin({10, 10}, {220, 220});
        _panel.Text(fmt::format("Head {} of {}", customization->HeadIndex + 1, customization->Heads.size()));
        if (_panel.Button("Next head")) {
            customization->NextHead();
        }
        _panel.Text(fmt::format("Body {} of {}", customization->BodyIndex + 1, customization->Bodies.size()));
        if (_panel.Button("Next body")) {
            customization->NextBody();
        }
        _panel.Text(fmt::format("Legs {} of {}", customization->LegsIndex + 1, customization->Legs.size()));
        if (_panel.Button("Next legs")) {
            customization->NextLegs();
        }
    }

    ImmediatePanel _panel;
};

/// A character in front of the camera, with a button for each of its parts that puts on the next item of that part.
void BuildCharacterCustomization(Scene& scene) {
    scene.Add("Logging").Add<ConfigureLogBehaviour>();
    AddCamera(scene, {0, 1.1f, 3.2f}, Euler(4, 180, 0));
    SceneObject& character = scene.Add("Character");
    BuildCharacter(character, "t");
    auto& customization = character.Add<CharacterCustomization>();
    customization.Parts = CandidateParts();
    for (const auto& [name, target] :
         {std::pair{"head", &customization._head}, std::pair{"torso", &customization._body},
          std::pair{"legs", &customization._legs}}) {
        if (const Handle<SceneObject> part = character.FindChild(name)) {
            *target = part->GetComponent<SkinnedMeshRenderer>();
        }
    }
    scene.Add("Panel").Add<CustomizationPanel>().customization = customization;
}

/// Listens to a rifle: a shot every fifth of a second, and its reload after each series.
void BuildSoundTest(Scene& scene) {
    scene.Add("Logging").Add<ConfigureLogBehaviour>();
    AddCamera(scene, {0, 1.6f, -2}, {}).Add<AudioListener>();
    SceneObject& rifle = scene.Add("Rifle");
    rifle.SetPosition({0.3f, 1.5f, 0});
    auto& test = rifle.Add<SoundTest>();
    test.singleVoiceSoundGroup = rifle.Add<SingleVoiceSoundGroup>();
    test.sequenceSoundGroup = rifle.Add<SequenceSoundGroup>();
}

} // namespace

void RegisterViewScenes() {
    Scenes::Register("character_customization", BuildCharacterCustomization);
    Scenes::Register("sound_test", BuildSoundTest);
}

} // namespace kovar

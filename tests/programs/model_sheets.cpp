// Draws contact sheets of the game's models: every character item, every weapon and skin, and the character's clips
// frame by frame.
//
//     model_sheets FOLDER

#include "content/models/character_models.h"
#include "content/models/weapon_models.h"
#include "engine/render/picture.h"
#include "engine/scene/resources.h"
#include "support/windowed_engine.h"

#include <fmt/format.h>

using namespace kovar;

namespace {

constexpr Color Ground = Color::Hex(0x18212C);

/// Pictures in rows of `columns`, each `cell` square.
class Sheet {
public:
    Sheet(int columns, int count, int cell)
        : _columns(columns), _rows((count + columns - 1) / columns), _cell(cell),
          _image(cell * columns, cell * _rows, Ground) {}

    void Put(const Image& picture) {
        // Rows go down the sheet, and an image's rows go up.
        _image.Overlay(picture, _next % _columns * _cell, (_rows - 1 - _next / _columns) * _cell);
        ++_next;
    }
    void Save(const std::filesystem::path& path) const { _image.SavePng(path); }

private:
    int _columns;
    int _rows;
    int _cell;
    int _next = 0;
    Image _image;
};

void CharacterSheets(const std::filesystem::path& folder) {
    const auto& items = CharacterItemModels();
    Sheet parts(5, static_cast<int>(items.size()), 200);
    for (const CharacterItemModel& item : items) {
        parts.Put(RenderPicture(Resources::FindTemplate(CharacterItemPath(item)), {.Width = 200, .Height = 200}));
    }
    parts.Save(folder / "character_items.png");

    // Each outfit whole, from the front, the side and the back, and small as at 40 m against a pale wall.
    Sheet whole(6, 10, 240);
    for (const auto& [team, styles] :
         {std::pair{"t", std::array{"drifter", "dockhand", "nomad", "welder", "warlord"}},
          std::pair{"ct", std::array{"patrol", "ranger", "alpine", "nightwatch", "vanguard"}}}) {
        for (const char* style : styles) {
            const Template character = [team, style](SceneObject& root) { BuildCharacter(root, team, style); };
            for (const float yaw : {200.f, 270.f, 20.f}) {
                whole.Put(RenderPicture(character, {.Width = 240, .Height = 240, .Yaw = yaw}));
            }
        }
    }
    whole.Save(folder / "characters.png");

    // At 40 m a figure is about 30 pixels high on a 720-line screen.
    Image far(60 * 10, 60, Color::Hex(0xC9C2B4));
    int x = 0;
    for (const char* team : {"t", "ct", "t", "ct", "t", "ct", "t", "ct", "t", "ct"}) {
        const Template character = [team](SceneObject& root) { BuildCharacter(root, team); };
        far.Overlay(RenderPicture(character, {.Width = 30, .Height = 30, .Yaw = 150.f + x * 7}), x * 60 + 15, 15);
        ++x;
    }
    far.SavePng(folder / "characters_far.png");
}

/// One sheet of side views for each skin, a row a weapon; and the models in three quarters.
void WeaponSheets(const std::filesystem::path& folder) {
    std::map<std::string, std::vector<std::string>> bySkin;
    for (const std::string& id : WeaponModelIds()) {
        const size_t last = id.rfind('_');
        bySkin[last == std::string::npos || id.starts_with('_') ? "defaults" : id.substr(last + 1)].push_back(id);
    }
    for (const auto& [skin, ids] : bySkin) {
        Sheet sheet(4, static_cast<int>(ids.size()), 256);
        for (const std::string& id : ids) {
            sheet.Put(WeaponIcon(id, 256, 256));
        }
        sheet.Save(folder / fmt::format("weapons_{}.png", skin));
    }
    Sheet turned(4, 28, 256);
    for (const std::string& id : WeaponModelIds()) {
        if (id.ends_with("_standard") || id.starts_with('_')) {
            turned.Put(RenderPicture(Resources::FindTemplate(WeaponModelPath(id)), {.Width = 256, .Height = 256}));
        }
    }
    turned.Put(RenderPicture(Resources::FindTemplate("Items/Weapons/_Bomb"), {.Width = 256, .Height = 256}));
    turned.Save(folder / "weapons_turned.png");
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    WindowedEngine engine;
    RegisterCharacterModels();
    CharacterSheets(folder);
    RegisterWeaponModels();
    WeaponSheets(folder);
}

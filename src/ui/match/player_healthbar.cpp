#include "ui/match/player_healthbar.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image_view.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/net/entity.h"
#include "engine/render/camera.h"
#include "engine/scene/per_engine.h"
#include "match/connection/net_headless_utils.h"
#include "match/gameplay/player/entity_utils.h"
#include "match/gameplay/player/player_static_access.h"
#include "match/gameplay/player/player_team.h"
#include "match/net/net_templates.h"
#include "ui/framework/gui.h"
#include "ui/framework/kit/theme.h"
#include "ui/framework/world/align_to_world_object.h"
#include "ui/framework/world/widget_3d_spawner.h"
#include "ui/match/enemy_marker.h"

#include <algorithm>

namespace kovar {
namespace {

const PerEngine<bool> LabelsVisible(true);

void Enable(const Handle<ImageView>& image, bool enabled) {
    if (image && image->IsEnabled() != enabled) {
        image->SetEnabled(enabled);
    }
}

/// The box of the name's text on the screen, in pixels, from the label's lower edge: the label is wider than most
/// names, and a hidden one is laid out flat.
Rect TextBox(const Label& label) {
    RectTransform& transform = RectTransform::Of(label.Object());
    const Rect box = transform.ScreenRect();
    const float width = transform.LocalRect().Width();
    const float scale = width > 0 ? box.Width() / width : 1;
    const float half = std::min(label.PreferredWidth() * scale, box.Width()) / 2;
    return {{box.Center().x - half, box.Min.y}, {box.Center().x + half, box.Min.y + label.PreferredHeight() * scale}};
}

/// What a widget shows on the screen: its name's text and its bar, or its marker while the bar is off.
Rect ContentBox(const Label& name, const Handle<ImageView>& bar, const Handle<ImageView>& marker) {
    Rect box = TextBox(name);
    const Handle<ImageView>& mark = bar && bar->IsEnabled() ? bar : marker;
    if (mark && mark->IsEnabled()) {
        const Rect rect = RectTransform::Of(mark->Object()).ScreenRect();
        box = {glm::min(box.Min, rect.Min), glm::max(box.Max, rect.Max)};
    }
    return box;
}

} // namespace

void HUDLabels::Ensure(Gui& gui) {
    if (!gui.Get<HUDLabels>()) {
        gui.Show<HUDLabels>(KovarGuiScreenType::HudLabelsScreen);
    }
}

bool& PlayerHealthbarView::Visible() {
    return *LabelsVisible;
}

void PlayerHealthbarView::SetHealth(int health) {
    _health = health;
    if (_foreground) {
        _foreground->FillAmount =
            _maxHealth > 0 ? Clamp01(static_cast<float>(health) / static_cast<float>(_maxHealth)) : 0.0f;
    }
    Enable(_foreground, health > 0);
    Enable(_background, health > 0);
}

void PlayerHealthbarView::SetIsAlly(bool ally) {
    const Color color = ally ? Theme::Good : Theme::Danger;
    if (_foreground) {
        _foreground->Tint = color;
    }
    if (_triangle) {
        _triangle->Tint = color;
    }
}

void PlayerHealthbarView::SetProtectBomber(bool shown) {
    if (_bombHolderIcon && _bombHolderIcon->Object().IsActiveSelf() != shown) {
        _bombHolderIcon->Object().SetActive(shown);
    }
}

void PlayerHealthbarView::SetNickname(std::string nickname) {
    if (_nickname) {
        _nickname->Text = std::move(nickname);
    }
}

bool PlayerHealthbarView::IsUp() const {
    const Handle<AlignToWorldObject> align = GetComponent<AlignToWorldObject>();
    return Object().IsActive() && group && group->IsActiveSelf() && align && align->Target &&
           (!align->Group || align->Group->Alpha > 0);
}

bool PlayerHealthbarView::IsShownOnScreen() const {
    return IsUp() && !_givingWay;
}

bool PlayerHealthbarView::IsCovered() const {
    SceneObject* container = Object().Parent();
    const Handle<AlignToWorldObject> align = GetComponent<AlignToWorldObject>();
    const Handle<Camera> camera = align ? align->GetCamera() : nullptr;
    // Its own giving way does not count: what covers it may have moved on.
    if (!container || !camera || !_nickname || !IsUp()) {
        return false;
    }
    const Vec3 eye = camera->Object().Position();
    const float distance = glm::distance(eye, align->Target->Position());
    const Rect content = ContentBox(*_nickname, _background, _triangle);
    for (SceneObject* other : container->Children()) {
        const Handle<PlayerHealthbarView> view = other->GetComponent<PlayerHealthbarView>();
        if (!view || view.Get() == this || !view->_nickname || !view->IsShownOnScreen()) {
            continue;
        }
        const float otherDistance = glm::distance(eye, view->GetComponent<AlignToWorldObject>()->Target->Position());
        // The nearer tag stays; of two as near, the older widget's.
        const bool nearer = otherDistance < distance || (otherDistance == distance && other < &Object());
        if (nearer &&
            !content.Intersection(ContentBox(*view->_nickname, view->_background, view->_triangle)).IsEmpty()) {
            return true;
        }
    }
    return false;
}

void PlayerHealthbarView::LateUpdate() {
    if (group && group->IsActiveSelf() != Visible()) {
        group->SetActive(Visible());
    }
    // Two tags over each other read as neither: the farther player's gives way to the nearer one's. The nearest
    // never does, and each farther one follows those nearer within a frame.
    _givingWay = IsCovered();
    if (_contentGroup && _contentGroup->Alpha != (_givingWay ? 0.f : 1.f)) {
        _contentGroup->Alpha = _givingWay ? 0.f : 1.f;
    }
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    if (local && local->IsAlive()) {
        Enable(_foreground, false);
        Enable(_background, false);
        Enable(_triangle, true);
    } else {
        Enable(_foreground, _health > 0);
        Enable(_background, _health > 0);
        Enable(_triangle, false);
    }
}

void PlayerHealthbarController::Attached() {
    if (_gui) {
        HUDLabels::Ensure(*_gui);
    }
    if (!_widget3DSpawner) {
        _widget3DSpawner = GetComponent<Widget3dSpawner>();
    }
    // Nobody sees a dedicated server's name tags, and each would follow its player in every frame.
    if (NetHeadlessUtils::IsDedicatedServer()) {
        if (_widget3DSpawner) {
            _widget3DSpawner->SetEnabled(false); // before its Start, which would make the tag
        }
        LeavePass(ComponentPass::Update); // it has no widget to keep up to date
    } else if (_widget3DSpawner) {
        _widget3DSpawner->ForceSpawn();
        if (const Handle<AlignToWorldObject>& widget = _widget3DSpawner->Widget()) {
            _view = widget->Object().GetComponentInChildren<PlayerHealthbarView>(Search::IncludeInactive);
            _marker = widget->Object().GetComponent<EnemyAlignToWorldObject>();
        }
    }
    State().AddCallback("Health", this, [this] { OnHealth(); });
    State().AddCallback("NickName", this, [this] { OnNickname(); });
}

void PlayerHealthbarController::Detached() {
    State().RemoveCallback("Health", this);
    State().RemoveCallback("NickName", this);
}

void PlayerHealthbarController::OnHealth() {
    if (_view) {
        _view->SetMaxHealth(MaxPlayerHealth::GetMaxHealth(static_cast<PlayerTeam>(State().Team.Get())));
        _view->SetHealth(State().Health.Get());
    }
}

void PlayerHealthbarController::OnNickname() {
    const std::string& nickname = State().NickName.Get();
    if (_view) {
        _view->SetNickname(nickname);
    }
    const bool human = GetEntity().GetTemplateId() == NetTemplates::TutorialPlayer;
    Object().SetName((human ? "PLAYER_" : "BOT_") + nickname);
}

void PlayerHealthbarController::Update() {
    if (!_view) {
        return;
    }
    const Handle<PlayerStaticAccess> local = PlayerStaticAccess::LocalPlayer();
    if (!local || !local->Exist()) {
        _view->SetProtectBomber(false);
        return;
    }
    // One's own widget would hang over the crosshair from behind the shoulder.
    const bool own = EntityUtils::IsLocalPlayer(GetEntity());
    if (_view->Object().IsActiveSelf() == own) {
        _view->Object().SetActive(!own);
    }
    const bool ally = static_cast<int>(local->Team()) == State().Team.Get();
    _view->SetIsAlly(ally);
    if (_marker) {
        _marker->Teammate = ally;
    }
    _view->SetProtectBomber(ally && State().HasBomb.Get());
}

} // namespace kovar

#pragma once

#include <string_view>

namespace kovar {

/// A layer of screens. A layer is known by its address, not by its order, so pass layers by reference.
class GuiScreenType {
public:
    static constexpr int Step = 100;

    static const GuiScreenType Background;
    /// Full screens: a new one hides the one before, and they make up the back stack.
    static const GuiScreenType Screen;
    /// Like Screen, but off the back stack.
    static const GuiScreenType InBattleScreen;
    static const GuiScreenType Permanent;
    static const GuiScreenType Overlay;
    static const GuiScreenType Loading;
    /// The newest dialog stands in front of everything, with the rest dimmed.
    static const GuiScreenType Dialog;
    static const GuiScreenType Achievement;
    static const GuiScreenType ConnectionStatusOverlay;
    static const GuiScreenType ServerMessageOverlay;
    static const GuiScreenType Tooltip;

    constexpr GuiScreenType(int order, std::string_view name, bool allowDuplicates, bool stackable)
        : Order(order), Name(name), AllowDuplicates(allowDuplicates), Stackable(stackable) {}
    GuiScreenType(const GuiScreenType&) = delete;
    GuiScreenType& operator=(const GuiScreenType&) = delete;

    /// Higher is in front.
    const int Order;
    const std::string_view Name;
    /// Whether one template may be shown several times at once.
    const bool AllowDuplicates;
    const bool Stackable;

    /// -1, 0 or 1 by order. Every layer is above null.
    constexpr int CompareTo(const GuiScreenType* other) const {
        return !other || Order > other->Order ? 1 : Order < other->Order ? -1 : 0;
    }
};

inline constexpr GuiScreenType GuiScreenType::Background{1 * Step, "Background", true, false};
inline constexpr GuiScreenType GuiScreenType::Screen{2 * Step, "Screen", false, true};
inline constexpr GuiScreenType GuiScreenType::InBattleScreen{3 * Step, "InBattleScreen", true, false};
inline constexpr GuiScreenType GuiScreenType::Permanent{4 * Step, "Permanent", true, false};
inline constexpr GuiScreenType GuiScreenType::Overlay{5 * Step, "Overlay", false, false};
inline constexpr GuiScreenType GuiScreenType::Loading{6 * Step, "Loading", false, false};
inline constexpr GuiScreenType GuiScreenType::Dialog{7 * Step, "Dialog", true, false};
inline constexpr GuiScreenType GuiScreenType::Achievement{8 * Step, "Achievement", true, false};
inline constexpr GuiScreenType GuiScreenType::ConnectionStatusOverlay{9 * Step, "ConnectionStatusOverlay", true, false};
inline constexpr GuiScreenType GuiScreenType::ServerMessageOverlay{10 * Step, "ServerMessageOverlay", true, false};
inline constexpr GuiScreenType GuiScreenType::Tooltip{11 * Step, "Tooltip", false, false};

/// The game's own layers.
namespace KovarGuiScreenType {
inline constexpr GuiScreenType HudLabelsScreen{GuiScreenType::Screen.Order - 1, "HudLabelsScreen", false, false};
inline constexpr GuiScreenType BattleScreenStackable{GuiScreenType::InBattleScreen.Order + 1, "BattleScreenStackable",
                                                     false, false};
} // namespace KovarGuiScreenType

} // namespace kovar

/*
 * Reaches every balance table by the name of its page, so that updates, dumps and registration
 * need no knowledge of the row types. The constructor ties each name to a list and its dictionary;
 * replacing and dumping look one page up by name, while refilling and registering walk them all in
 * order. A page refers to the list field itself, so a swap shows in the field at once. An update
 * replaces its pages first and refills afterwards, since dictionaries follow only then; the
 * container needs registering anew to hand out the new lists.
 */
#include "sharedlogic/definitions/definitions.h"

#include "foundation/injection/container.h"
#include "sharedlogic/definitions/defs_parser.h"

namespace kovar {

/// Ties a page's name to the fields that hold its rows.
class Definitions::Page {
public:
    explicit Page(std::string name) : Name(std::move(name)) {}
    virtual ~Page() = default;

    virtual void Replace(std::string_view json) = 0;
    virtual std::string Json() const = 0;
    virtual void Refill() = 0;
    virtual void Register(Container& container, const RegistrationName& name) const = 0;

    const std::string Name;
};

template <class Row>
class Definitions::PageOf final : public Page {
public:
    PageOf(std::string name, Shared<DefList<Row>>& list, std::shared_ptr<DefDict<Row>> dictionary)
        : Page(std::move(name)), _list(list), _dictionary(std::move(dictionary)) {}

    void Replace(std::string_view json) override {
        // Parsing fills a list of its own, so a throw halfway leaves the current rows whole.
        Shared<DefList<Row>> rows;
        DefsParser::PopulateObject(json, *rows);
        // The former list stays in _replaced until the page is destroyed, so memory grows with
        // each replacement.
        _replaced.push_back(std::exchange(_list, rows));
    }

    std::string Json() const override { return ToJson(*_list, {.Indented = true, .EnumsByName = true}); }

    void Refill() override {
        if constexpr (HasIds) {
            _dictionary->Refill(*_list);
        }
    }

    void Register(Container& container, const RegistrationName& name) const override {
        container.RegisterInstance<DefList<Row>>(_list, name);
        if constexpr (HasIds) {
            container.RegisterInstance<DefDict<Row>>(_dictionary, name);
        }
    }

private:
    // False for a row such as PremiumShopClaimDef, which has a Tag but no Id; its null dictionary
    // is then never touched. A row with an Id must come with a real dictionary, because Refill
    // dereferences it.
    static constexpr bool HasIds = requires(Row row) { row.Id; };

    Shared<DefList<Row>>& _list;
    std::shared_ptr<DefDict<Row>> _dictionary;
    /// Kept for those who still point at their rows.
    std::vector<Shared<DefList<Row>>> _replaced;
};

Definitions::Definitions() {
    const auto add = [this]<class Row>(const char* name, Shared<DefList<Row>>& list, const auto& dictionary) {
        _pages.push_back(std::make_unique<PageOf<Row>>(name, list, dictionary));
    };
    // The order here is the order in which pages are listed, refilled and registered. Names must
    // differ, because a lookup stops at the first match.
    add("AdsBonuses", AdvertisementBonusDefs, AdvertisementBonusDefDict);
    add("WeaponSounds", WeaponAudioPresetDefs, WeaponAudioPresetDefDict);
    add("Weapons", WeaponDefs, WeaponDefDict);
    add("SnipeProfiles", SnipeProfileDefs, SnipeProfileDefDict);
    add("CameraWigglePresets", CameraWigglePresetDefs, CameraWigglePresetDefDict);
    add("CameraPresets", CameraPresetDefs, CameraPresetDefDict);
    add("Lootboxes", LootboxDefs, LootboxDefDict);
    add("Items", ItemDefs, ItemDefDict);
    add("LadderLeagues", LadderLeagueDefs, LadderLeagueDefDict);
    add("LadderLeagueGroups", LadderLeagueGroupDefs, LadderLeagueGroupDefDict);
    add("Maps", MapDefs, MapDefDict);
    add("Seasons", SeasonDefs, SeasonDefDict);
    add("BankCardsDefs", BankCardsDefs, BankCardsDefDict);
    add("Avatars", PlayerAvatarDefs, PlayerAvatarDefDict);
    add("Flags", PlayerFlagDefs, PlayerFlagDefDict);
    add("PremiumShopItems", PremiumShopItemDefs, PremiumShopItemDefDict);
    add("PremiumShopClaims", PremiumShopClaimDefs, nullptr);
    add("Settings", SettingDefs, SettingDefDict);
    add("PremiumShop", KovarPremiumShopItemDefs, KovarPremiumShopItemDefDict);
}

// Defaulted here because destroying the pages needs Page to be complete, and the header only
// declares it.
Definitions::~Definitions() = default;

std::vector<std::string> Definitions::PageNames() const {
    std::vector<std::string> names;
    for (const auto& page : _pages) {
        names.push_back(page->Name);
    }
    return names;
}

void Definitions::ReplacePage(std::string_view pageName, std::string_view json) {
    if (Page* page = FindPage(pageName)) {
        ReadAtField(pageName, [&] { page->Replace(json); });
    }
}

std::string Definitions::PageJson(std::string_view pageName) const {
    const Page* page = FindPage(pageName);
    return page ? page->Json() : std::string();
}

void Definitions::OnAfterDeserialize() {
    for (const auto& page : _pages) {
        page->Refill();
    }
}

void Definitions::RegisterDefsInContainer(Container& container) const {
    for (const auto& page : _pages) {
        page->Register(container, std::nullopt);
        page->Register(container, page->Name);
    }
}

Definitions::Page* Definitions::FindPage(std::string_view name) const {
    const auto found = std::ranges::find(_pages, name, &Page::Name);
    return found == _pages.end() ? nullptr : found->get();
}

} // namespace kovar

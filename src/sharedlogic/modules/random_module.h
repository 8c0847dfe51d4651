#pragma once

#include "engine/core/decimal.h"
#include "sharedlogic/core/shared_logic_module.h"
#include "sharedlogic/helpers/weighted_choice.h"

namespace kovar {

struct RandomModuleState {
    int RandomSeed = 0;

    KOVAR_FIELDS(RandomSeed)
};

/// The profile's own generator, from which client and backend draw the same numbers. Every draw changes the state.
/// The draws depend on Decimal's rounding: a third times 3 is just below 1.
class RandomModule final : public SharedLogicModule<RandomModuleState> {
public:
    static constexpr int MaxSeed = 233280;

    using SharedLogicModule::SharedLogicModule;

    /// Seeds it from the player's id.
    void MakeDefaultState() override;
    /// Other modules draw for their default states.
    int MakeDefaultStatePriority() const override { return 1000; }

    /// 0 to below 1.
    Decimal Random();
    /// 0 to `max` - 1; 0 if `max` is 0.
    int RandomInt(int max);
    int RandomInt(int min, int max);
    /// No byte becomes 255.
    void RandomBytes(std::span<std::uint8_t> data);
    Decimal RandomDecimal(const Decimal& min, const Decimal& max);

    /// Throws std::out_of_range for an empty list.
    template <class T>
    const T& RandomElement(const std::vector<T>& list) {
        return list.at(RandomInt(0, static_cast<int>(list.size())));
    }

    /// Null if there is no weight at all.
    template <class Items, class Getter>
    static auto ChooseByPredefinedRandom(const Items& collection, Getter proportionGetter, const Decimal& random) {
        return ChooseWeighted(collection, proportionGetter, random);
    }

    template <class Items, class Getter>
    auto ChooseByRandom(const Items& collection, Getter proportionGetter) {
        return ChooseWeighted(collection, proportionGetter, Random());
    }
};

} // namespace kovar

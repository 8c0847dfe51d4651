/*
 * Generates repeatable numbers from one stored seed. Each draw goes through Random, which steps
 * the seed and scales it to a fraction.
 */
#include "sharedlogic/modules/random_module.h"

#include "sharedlogic/helpers/vorlan_mathf.h"
#include "sharedlogic/helpers/wrapping.h"

namespace kovar {

void RandomModule::MakeDefaultState() {
    const Bytes id = SharedLogic().PlayerId().ToBytes();
    const int lastFour = id[12] | id[13] << 8 | id[14] << 16 | id[15] << 24;
    // The remainder comes first: it keeps the seed below MaxSeed and spares Abs the lowest int,
    // which has no positive counterpart.
    State = {VorlanMathf::Abs(lastFour % MaxSeed)};
}

Decimal RandomModule::Random() {
    // 64 bits are needed: 233279 * 9301 is already beyond an int. From seed 0 the next is 49297,
    // about 0.211, so RandomInt(100) gives 21.
    constexpr std::int64_t multiplier = 9301;
    constexpr std::int64_t increment = 49297;
    State.RandomSeed = static_cast<int>((State.RandomSeed * multiplier + increment) % MaxSeed);
    return Decimal(State.RandomSeed) / MaxSeed;
}

int RandomModule::RandomInt(int max) {
    return (Random() * max).ToInt();
}

int RandomModule::RandomInt(int min, int max) {
    return WrappingAdd(min, RandomInt(WrappingSubtract(max, min)));
}

void RandomModule::RandomBytes(std::span<std::uint8_t> data) {
    for (std::uint8_t& byte : data) {
        byte = static_cast<std::uint8_t>(RandomInt(255));
    }
}

Decimal RandomModule::RandomDecimal(const Decimal& min, const Decimal& max) {
    return min + Random() * (max < min ? min - max : max - min);
}

} // namespace kovar

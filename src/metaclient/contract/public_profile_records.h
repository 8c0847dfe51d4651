/*
 * Holds the profile record that is shown to other players, with achievements, a title and named
 * statistics kept in maps by value type.
 */
#pragma once

// The backend contract: what other players may see of a profile.

#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/core/guid.h"
#include "metaclient/contract/nullable.h"

namespace kovar {

struct Achievement {
    Timestamp Time;
    NullableString DefId;
    int SlotId = 0;

    KOVAR_FIELDS(Time, DefId, SlotId)
};

struct PlayerTitle {
    Timestamp Time;
    NullableString DefId;

    KOVAR_FIELDS(Time, DefId)
};

struct ProfileDTO {
    Guid PlayerId;
    // Read from the clock when the record is made, so two default profiles can differ.
    Timestamp UpdateTime{SystemClock().UtcNow()};
    // Lists and maps here start present and empty, while Title starts absent.
    NullableList<Achievement> Achievements{std::in_place};
    std::optional<PlayerTitle> Title;
    NullableMap<std::string> StrStats{std::in_place};
    NullableMap<std::int64_t> IntStats{std::in_place};
    bool IsBot = false;
    NullableString Nick;
    NullableString Avatar;
    NullableString Country;
    int Level = 0;
    // The largest time there is, so a profile without a set expiry does not run out.
    Timestamp Expiry{MaxDateTimeTicks};
    Guid CreatedBy;
    int Version = 0;
    NullableMap<Bytes> BinStats{std::in_place};

    KOVAR_FIELDS(PlayerId, UpdateTime, Achievements, Title, StrStats, IntStats, IsBot, Nick, Avatar, Country, Level,
                 Expiry, CreatedBy, Version, BinStats)
};

struct ProfileDTOArray {
    NullableList<ProfileDTO> Array;

    KOVAR_FIELDS(Array)
};

} // namespace kovar

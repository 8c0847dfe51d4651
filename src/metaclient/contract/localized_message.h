/*
 * Defines a message whose texts are stored per language, with the rewards that come with it, and
 * the pair of functions that pack it into an inbox record and unpack it.
 */
#pragma once

// An inbox message in several languages. It travels as JSON inside an S::ServerMessage.

#include "metaclient/contract/inbox_records.h"

namespace kovar {

// clang-format off
enum class EngineSystemLanguage {
    // Values follow from the order, from Afrikaans at 0 to Unknown at 42, so a new language in the
    // middle would renumber those after it. Hugarian is a second name for Hungarian: both are 18,
    // and Icelandic goes on at 19.
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Hugarian = Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak,
    Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown
};
// clang-format on

struct LocalizedMessageText {
    // Value-initialised to 0, which is Afrikaans, not Unknown.
    EngineSystemLanguage Locale{};
    NullableString Title;
    NullableString Text;

    KOVAR_FIELDS(Locale, Title, Text)
};

struct LocalizedMessageCustomReward {
    NullableString Id;
    int Amount = 0;

    KOVAR_FIELDS(Id, Amount)
};

struct LocalizedMessageReward {
    NullableString IdType;
    NullableString Id;
    int Amount = 0;

    KOVAR_FIELDS(IdType, Id, Amount)
};

// Two messages are equal when their Id matches, whatever else differs: one with Id 7 and an
// English text equals one with Id 7 and a French text.
struct LocalizedMessage {
    std::int64_t Id = 0;
    Timestamp DeliveryDate;
    bool WelcomeMessage = false;
    NullableList<LocalizedMessageText> Message;
    NullableList<std::string> ChestRewards;
    NullableList<LocalizedMessageCustomReward> CustomRewards;

    KOVAR_FIELDS(Id, DeliveryDate, WelcomeMessage, Message, ChestRewards, CustomRewards)

    bool operator==(const LocalizedMessage& other) const { return Id == other.Id; }
};

namespace LocalizedMessageHelper {

S::ServerMessage ToServerMessage(const LocalizedMessage& message);
/// Does not look at the message's type. Throws SerializationError.
LocalizedMessage FromServerMessage(const S::ServerMessage& message);

} // namespace LocalizedMessageHelper
} // namespace kovar

#pragma once

#include "engine/io/record.h"

namespace kovar {

/// One player-facing text, in every locale.
struct LocalizationDef {
    std::string Id;
    std::string en_US, ru_RU, fr_FR, it_IT, de_DE, es_ES, es_MX, ja_JP, ko_KR, pt_PT, pt_BR, zh_CN, zh_TW, id_ID;

    KOVAR_FIELDS(Id, en_US, ru_RU, fr_FR, it_IT, de_DE, es_ES, es_MX, ja_JP, ko_KR, pt_PT, pt_BR, zh_CN, zh_TW, id_ID)
};

} // namespace kovar

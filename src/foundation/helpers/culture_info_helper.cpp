/*
 * Answers questions about languages from one constant table. Lookups reduce a tag to its language
 * part, so pt-BR and pt find the same row. GetMonthName also accepts English names, first through
 * a list of other names and then through the table. FromCulture throws for an unknown tag, while
 * LocaleToSystemLanguage goes on to search the text for a tag and then settles for the caller's
 * fallback.
 */
#include "foundation/helpers/culture_info_helper.h"

#include "engine/core/strings.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kovar::CultureInfoHelper {
namespace {

// One row per language. Both month fields hold twelve comma-separated names from January on, which
// GetMonthName splits and indexes by position.
struct Culture {
    std::string_view Tag;
    std::string_view EnglishName;
    SystemLanguage Language;
    std::string_view Months;
    std::string_view ShortMonths;
};

using enum SystemLanguage;

// Japanese uses this for both forms, Chinese only for the short one.
constexpr std::string_view NumberedMonths = "1月,2月,3月,4月,5月,6月,7月,8月,9月,10月,11月,12月";
constexpr std::string_view KoreanMonths = "1월,2월,3월,4월,5월,6월,7월,8월,9월,10월,11월,12월";

// Row order matters when LocaleToSystemLanguage searches inside a text: the first row whose tag
// occurs there wins.
constexpr auto Cultures = std::to_array<Culture>({
    {"de", "German", German, "Januar,Februar,März,April,Mai,Juni,Juli,August,September,Oktober,November,Dezember",
     "Jan,Feb,Mär,Apr,Mai,Jun,Jul,Aug,Sep,Okt,Nov,Dez"},
    {"en", "English", English, "January,February,March,April,May,June,July,August,September,October,November,December",
     "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec"},
    {"es", "Spanish", Spanish,
     "enero,febrero,marzo,abril,mayo,junio,julio,agosto,septiembre,octubre,noviembre,diciembre",
     "ene,feb,mar,abr,may,jun,jul,ago,sep,oct,nov,dic"},
    {"fr", "French", French, "janvier,février,mars,avril,mai,juin,juillet,août,septembre,octobre,novembre,décembre",
     "janv.,févr.,mars,avr.,mai,juin,juil.,août,sept.,oct.,nov.,déc."},
    {"hu", "Hungarian", Hungarian,
     "január,február,március,április,május,június,július,augusztus,szeptember,október,november,december",
     "jan.,febr.,márc.,ápr.,máj.,jún.,júl.,aug.,szept.,okt.,nov.,dec."},
    {"id", "Indonesian", Indonesian,
     "Januari,Februari,Maret,April,Mei,Juni,Juli,Agustus,September,Oktober,November,Desember",
     "Jan,Feb,Mar,Apr,Mei,Jun,Jul,Agu,Sep,Okt,Nov,Des"},
    {"it", "Italian", Italian,
     "gennaio,febbraio,marzo,aprile,maggio,giugno,luglio,agosto,settembre,ottobre,novembre,dicembre",
     "gen,feb,mar,apr,mag,giu,lug,ago,set,ott,nov,dic"},
    {"ja", "Japanese", Japanese, NumberedMonths, NumberedMonths},
    {"ko", "Korean", Korean, KoreanMonths, KoreanMonths},
    {"pt", "Portuguese", Portuguese,
     "janeiro,fevereiro,março,abril,maio,junho,julho,agosto,setembro,outubro,novembro,dezembro",
     "jan,fev,mar,abr,mai,jun,jul,ago,set,out,nov,dez"},
    {"ru", "Russian", Russian, "Январь,Февраль,Март,Апрель,Май,Июнь,Июль,Август,Сентябрь,Октябрь,Ноябрь,Декабрь",
     "янв,фев,мар,апр,май,июн,июл,авг,сен,окт,ноя,дек"},
    {"sr", "Serbian", SerboCroatian, "januar,februar,mart,april,maj,jun,jul,avgust,septembar,oktobar,novembar,decembar",
     "jan,feb,mar,apr,maj,jun,jul,avg,sep,okt,nov,dec"},
    {"zh", "Chinese", Chinese, "一月,二月,三月,四月,五月,六月,七月,八月,九月,十月,十一月,十二月", NumberedMonths},
});

// Names that are matched exactly and replaced by a tag. FindByTag cuts the script or region off
// again, so both Chinese names end at the zh row.
constexpr auto TagsByOtherName =
    std::to_array<std::pair<std::string_view, std::string_view>>({{"ChineseTraditional", "zh-Hant"},
                                                                  {"ChineseSimplified", "zh-Hans"},
                                                                  {"SerboCroatian", "sr"},
                                                                  {"Hugarian", "hu-HU"}});

template <class Predicate>
const Culture* FindIf(Predicate predicate) {
    // The rows are constants, so the pointer stays valid for the whole run.
    const auto* found = std::ranges::find_if(Cultures, predicate);
    return found == Cultures.end() ? nullptr : found;
}

const Culture* FindByTag(std::string_view tag) {
    // Without a separator find_first_of gives npos and substr keeps the whole tag.
    const std::string_view language = tag.substr(0, tag.find_first_of("-_"));
    return FindIf([&](const Culture& culture) { return Strings::EqualsIgnoreCase(culture.Tag, language); });
}

} // namespace

std::optional<std::string> GetMonthName(int month, std::string_view language, bool abbreviated) {
    for (const auto& [name, tag] : TagsByOtherName) {
        // No tag in the list is also a name in it, so at most one replacement happens.
        language = language == name ? tag : language;
    }
    const Culture* culture = FindByTag(language);
    if (!culture) {
        // Reached by names such as Russian, which equal no tag; unlike tags, these are
        // case-sensitive.
        culture = FindIf([&](const Culture& other) { return other.EnglishName == language; });
    }
    if (!culture) {
        return std::nullopt;
    }
    // Month 1 is item 0. A month outside 1 to 12 makes at() throw.
    return Strings::Split(abbreviated ? culture->ShortMonths : culture->Months, ',').at(month - 1);
}

SystemLanguage FromCulture(std::string_view culture) {
    if (const Culture* found = FindByTag(culture)) {
        return found->Language;
    }
    throw std::invalid_argument("Not a known culture: " + std::string(culture));
}

SystemLanguage LocaleToSystemLanguage(std::string_view locale, SystemLanguage fallback) {
    const Culture* culture = FindByTag(locale);
    if (!culture) {
        // For text that does not start with a tag, such as lang=ru: no earlier row's tag occurs in
        // it, so it gives Russian.
        culture = FindIf([&](const Culture& other) { return Strings::Contains(locale, other.Tag); });
    }
    return culture ? culture->Language : fallback;
}

} // namespace kovar::CultureInfoHelper

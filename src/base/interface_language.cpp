/*
 * Picks the interface language code: an explicit "ru" or "en" setting wins; otherwise each desktop
 * locale name is cut to its lowercased language code and checked in order.
 */
#include "base/interface_language.h"

#include <algorithm>
#include <cctype>

namespace kestrova {

std::string LanguageOf(std::string_view localeName) {
    // Cuts at the first territory, encoding or modifier mark, so "de_DE.UTF-8" keeps "de"; when
    // none is found, npos keeps the whole name.
    const std::size_t end = localeName.find_first_of("-_.@");
    std::string language(localeName.substr(0, end));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

std::string InterfaceLanguage(std::string_view setting,
                              const std::vector<std::string>& desktopLanguages,
                              const std::vector<std::string>& translated) {
    if (setting == kRussian || setting == kEnglish) return std::string(setting);
    // Scripts and set-ups without a locale have always seen Russian.
    if (desktopLanguages.empty()) return std::string(kRussian);
    const std::string first = LanguageOf(desktopLanguages.front());
    // Only the first desktop entry is checked for C or POSIX; "C" lowercases to "c".
    if (first == "c" || first == "posix") return std::string(kRussian);
    for (const std::string& name : desktopLanguages) {
        const std::string language = LanguageOf(name);
        if (language == kRussian || language == kEnglish) return language;
        if (std::find(translated.begin(), translated.end(), language) != translated.end())
            return language;
    }
    // Reached when no desktop language is Russian, English or in `translated`.
    return std::string(kEnglish);
}

}  // namespace kestrova

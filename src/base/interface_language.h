#pragma once

#include <string>
#include <string_view>
#include <vector>

// Which language the windows speak: the `General/Language` setting ("auto", "ru", "en"), and for
// "auto" the desktop's languages in the order the user prefers them (LANGUAGE, then LC_ALL,
// LC_MESSAGES, LANG, as Qt reads them). Russian is the program's own language; every other is a
// translation, English the one every other language falls back to.
namespace kestrova {

inline constexpr std::string_view kRussian = "ru";
inline constexpr std::string_view kEnglish = "en";

// The language code ("ru", "en", or one of `translated`) for the setting's text and the
// desktop's languages ("en-US", "ru_RU", "C", ...). "auto" (or anything unknown) takes the first
// desktop language the program speaks; the C and POSIX locales keep Russian; a desktop in none
// of them gets English.
std::string InterfaceLanguage(std::string_view setting,
                              const std::vector<std::string>& desktopLanguages,
                              const std::vector<std::string>& translated = {});

// "de-DE", "de_DE.UTF-8", "de" -> "de".
std::string LanguageOf(std::string_view localeName);

}  // namespace kestrova

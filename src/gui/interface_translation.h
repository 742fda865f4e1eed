#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "base/money_pattern.h"

class QCoreApplication;

// The windows' language: the program's own translations (built into it as resources,
// ":/i18n/kestrova_<language>.qm") and Qt's for its own buttons and dialogs.
namespace kestrova {

// The languages the program has a translation of besides Russian, its own ("en", ...).
QStringList TranslatedLanguages();

// The language for `General/Language` (`setting`) on this desktop: "ru", "en" or another the
// program has a translation of.
std::string ChosenLanguage(const std::string& setting);

// Installs the translators for `language` in `app`: none of the program's for Russian (its
// texts are Russian), English for every other language and that language's own on top of it,
// so that what it leaves untranslated reads in English; then Qt's own (qtbase_ru for Russian).
// Points the logic's Word() at Qt's translators. Window thread, before the first window; a
// second call replaces what the first installed (the windows made before keep their texts).
void InstallLanguage(QCoreApplication& app, const std::string& language);

// The language InstallLanguage installed ("ru" before it ran). Window thread.
std::string InstalledLanguage();

// The money of a user who never chose one, in the windows' language: nullopt in Russian (the
// cost format 0, "р.", as always); in any other, the currency symbol of the desktop's locale,
// or no unit where it has none.
std::optional<MoneyFormat> LanguageMoneyFormat();

}  // namespace kestrova

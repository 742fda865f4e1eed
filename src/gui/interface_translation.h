#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <string>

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
// Points the logic's Word() at Qt's translators and makes InterfaceLocale the default QLocale.
// Window thread, before the first window.
void InstallLanguage(QCoreApplication& app, const std::string& language);

// The locale the windows write numbers and dates in: the desktop's when it is of the windows'
// language (and always in Russian, which has always followed the desktop), otherwise the
// language's own, so that English windows on a German desktop write a decimal point.
QLocale InterfaceLocale(const std::string& language);

}  // namespace kestrova

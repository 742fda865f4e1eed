#include "gui/interface_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <vector>

#include "base/interface_language.h"
#include "base/words.h"

namespace kestrova {

namespace {

const QString kOwnFolder = QStringLiteral(":/i18n");
std::string installed{kRussian};
// What InstallLanguage installed, taken out again when it runs once more.
QList<QTranslator*> installedTranslators;

// Any thread: QCoreApplication::translate reads the installed translators under Qt's lock.
std::string TranslateWord(const char* context, const char* source, const char* disambiguation,
                          int count) {
    return QCoreApplication::translate(context, source, disambiguation, count).toStdString();
}

bool Install(QCoreApplication& app, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(name, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installedTranslators.append(translator);
    return true;
}

}  // namespace

QStringList TranslatedLanguages() {
    // Matched by hand: a name filter would bring in the regular expression engine (half a
    // megabyte resident) for this one look at start.
    const QString prefix = QStringLiteral("kestrova_");
    const QString suffix = QStringLiteral(".qm");
    QStringList languages;
    for (const QString& file : QDir(kOwnFolder).entryList(QDir::Files, QDir::Name)) {
        if (file.size() > prefix.size() + suffix.size() && file.startsWith(prefix) &&
            file.endsWith(suffix))
            languages.append(file.mid(prefix.size(), file.size() - prefix.size() - suffix.size()));
    }
    return languages;
}

std::string ChosenLanguage(const std::string& setting) {
    std::vector<std::string> desktop;
    for (const QString& name : QLocale::system().uiLanguages())
        desktop.push_back(name.toStdString());
    std::vector<std::string> translated;
    for (const QString& language : TranslatedLanguages())
        translated.push_back(language.toStdString());
    return InterfaceLanguage(setting, desktop, translated);
}

void InstallLanguage(QCoreApplication& app, const std::string& language) {
    for (QTranslator* translator : std::as_const(installedTranslators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installedTranslators.clear();
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString code = QString::fromStdString(language);
    if (language != kRussian) {
        // Installed last is asked first: the language's own, then English beneath it.
        Install(app, QStringLiteral("kestrova_en"), kOwnFolder);
        if (language != kEnglish) Install(app, QStringLiteral("kestrova_") + code, kOwnFolder);
    }
    if (language != kEnglish) Install(app, QStringLiteral("qtbase_") + code, qtFolder);
    SetWordTranslator(&TranslateWord);
    installed = language;
}

std::string InstalledLanguage() {
    return installed;
}

std::optional<MoneyFormat> LanguageMoneyFormat() {
    if (installed == kRussian) return std::nullopt;
    const QLocale desktop = QLocale::system();
    // The C locale names no currency of its own ("¤" is none).
    QString symbol = desktop.language() == QLocale::C ? QString() : desktop.currencySymbol();
    if (symbol == QStringLiteral("\u00a4")) symbol.clear();
    return MoneyFormatWithSymbol(symbol.toStdString());
}

}  // namespace kestrova

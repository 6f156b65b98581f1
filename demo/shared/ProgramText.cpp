/*
 * Holds the process-wide language and the two catalogues installed for it. LanguageOf reads the
 * number from the raw arguments, SetLanguage stores it and installs the texts, and Say looks a
 * phrase up at each call, so text fetched before SetLanguage stays in the earlier language.
 */
#include "demo/shared/ProgramText.h"

#include "platform/TextCatalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <cstdio>
#include <cstring>

namespace ProgramText {

namespace {

int g_language = 1;
TextCatalogue g_qtTexts;   // Qt's own texts for g_language
TextCatalogue g_catalogue; // ours

int languageNumber(const char *text)
{
    const QString t = QString::fromLocal8Bit(text).trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 1 && n <= 3 ? n : 1;
}

} // namespace

int LanguageOf(int argc, const char *const *argv)
{
    int language = 1;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        // What follows a bare -- is positional for the option parser, so a --lang there does not
        // count.
        if (std::strcmp(a, "--") == 0)
            break;
        if (std::strcmp(a, "--lang") == 0 && i + 1 < argc)
            language = languageNumber(argv[++i]);
        else if (std::strncmp(a, "--lang=", 7) == 0)
            language = languageNumber(a + 7);
    }
    return language;
}

bool SetLanguage(int language)
{
    g_language = language >= 1 && language <= 3 ? language : 1;
    // Installed before Qt's texts, so that the warning below can already speak the new language.
    g_catalogue.Install(g_language);
    if (g_language == 3) {
        g_qtTexts.Remove();
        return true;
    }
    const QString name = g_language == 1 ? QStringLiteral("qtbase_pt_BR") : QStringLiteral("qtbase_es");
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!g_qtTexts.Install(name, folder)) {
        std::fprintf(
            stderr, "%s\n",
            qPrintable(Say(Common::MissingQtTexts).arg(folder + QLatin1Char('/') + name + QStringLiteral(".qm"))));
        return false;
    }
    return true;
}

int Language() { return g_language; }

QString Say(Phrase phrase) { return QCoreApplication::translate("ProgramText", phrase); }

} // namespace ProgramText

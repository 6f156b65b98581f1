/*
 * Loads a compiled translation catalogue and registers it with the running application, at most
 * one per object. Both forms of Install end in the two-argument one, which first removes the
 * earlier catalogue.
 */
#include "platform/TextCatalogue.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// The resource a language's catalogue is built into.
QString resourceOf(int language)
{
    switch (language) {
    case 2:
        return QStringLiteral(":/translations/classificacao_es.qm");
    case 3:
        return QStringLiteral(":/translations/classificacao_en.qm");
    default:
        return QStringLiteral(":/translations/classificacao_pt_BR.qm");
    }
}

} // namespace

TextCatalogue::~TextCatalogue() { Remove(); }

void TextCatalogue::Install(int language)
{
    // built into the library: only a build without its resources could miss it
    if (!Install(resourceOf(language), QString()) && QCoreApplication::instance())
        qWarning("The text catalogue %s is missing from the library", qPrintable(resourceOf(language)));
}

bool TextCatalogue::Install(const QString &name, const QString &folder)
{
    // Done before loading, so a failed load leaves this object with no catalogue, not with the old
    // one.
    Remove();
    if (!QCoreApplication::instance())
        return false;
    auto *translator = new QTranslator;
    if (!translator->load(name, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // The application does not take ownership of a translator, so the pointer is kept for Remove
    // to delete.
    m_translator = translator;
    return true;
}

void TextCatalogue::Remove()
{
    if (!m_translator)
        return;
    // The application may be gone before this object; the translator is then only deleted.
    if (QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator);
    delete m_translator;
    m_translator = nullptr;
}

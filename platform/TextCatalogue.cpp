#include "platform/TextCatalogue.h"

#include <QCoreApplication>
#include <QTranslator>

TextCatalogue::~TextCatalogue() { Remove(); }

QString TextCatalogue::ResourceOf(int language)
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

void TextCatalogue::Install(int language)
{
    Remove();
    if (!QCoreApplication::instance())
        return;
    auto *translator = new QTranslator;
    // built into the library: only a build without its resources could miss it
    if (!translator->load(ResourceOf(language))) {
        delete translator;
        qWarning("The text catalogue %s is missing from the library", qPrintable(ResourceOf(language)));
        return;
    }
    QCoreApplication::installTranslator(translator);
    m_translator = translator;
    m_language = language;
}

void TextCatalogue::Remove()
{
    if (!m_translator)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator);
    delete m_translator;
    m_translator = nullptr;
    m_language = 0;
}

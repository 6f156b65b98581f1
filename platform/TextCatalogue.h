#pragma once
// Our own texts in the session's language: the catalogue of translations/ (Qt Linguist's .ts files,
// compiled by lrelease and built into the library as resources), installed on the running
// application for one language. The library installs one at DBSync and removes it at LibExit; the
// programs install their own for --lang. A text is looked up in it through tr() or
// QCoreApplication::translate, from any thread.
#include <QString>

class QTranslator;

class TextCatalogue {
public:
    TextCatalogue() = default;
    TextCatalogue(const TextCatalogue &) = delete;
    TextCatalogue &operator=(const TextCatalogue &) = delete;
    ~TextCatalogue(); // removes it

    // Installs the catalogue of a session language (1 Portuguese, 2 Spanish, 3 English; any other
    // is the design language's, Portuguese) on the running application, in place of the one this
    // object installed before. Without an application nothing is installed.
    void Install(int language);
    // Removes what this object installed; nothing else.
    void Remove();
    // The language installed, 0 for none.
    int Language() const { return m_language; }

    // The resource a language's catalogue is built into.
    static QString ResourceOf(int language);

private:
    QTranslator *m_translator = nullptr;
    int m_language = 0;
};

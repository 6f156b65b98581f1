#pragma once
// Texts in the session's language, installed on the running application: our own catalogue of
// translations/ (Qt Linguist's .ts files, compiled by lrelease and built into the library as
// resources), or any other compiled catalogue, such as Qt's own texts the programs install. The
// library installs ours at DBSync and removes it at LibExit; the programs install theirs for --lang.
// A text is looked up in it through tr() or QCoreApplication::translate, from any thread.
#include <QString>

class QTranslator;

class TextCatalogue {
public:
    TextCatalogue() = default;
    TextCatalogue(const TextCatalogue &) = delete;
    TextCatalogue &operator=(const TextCatalogue &) = delete;
    ~TextCatalogue(); // removes it

    // Installs our catalogue of a session language (1 Portuguese, 2 Spanish, 3 English; any other
    // is the design language's, Portuguese) in place of the one this object installed before.
    // Without an application nothing is installed.
    void Install(int language);
    // Installs the compiled catalogue name (.qm) of folder in place of the one this object installed
    // before; false, with nothing installed, when there is no application or the file cannot be loaded.
    bool Install(const QString &name, const QString &folder);
    // Removes what this object installed; nothing else.
    void Remove();

private:
    QTranslator *m_translator = nullptr;
};

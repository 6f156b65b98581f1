#pragma once
// The gallery: a window with a menu of every form of the library, opened over the session's
// database as the system's own screens open them. A log under the menu shows what each caller hands
// a form before it opens and what it gets back after it closes.
#include "demo/shared/ProgramText.h"

#include <QMainWindow>
#include <QStringList>

class QPlainTextEdit;
class Gallery;

struct GalleryEntry {
    const char *name; // the form's own name: the entry's name on the command line
    ProgramText::Phrase title;
    void (*open)(Gallery &gallery);
};

// Every entry, in menu order.
const QList<GalleryEntry> &GalleryEntries();
// The entry of that name, or null.
const GalleryEntry *FindGalleryEntry(const QString &name);

class Gallery : public QMainWindow {
    Q_OBJECT
public:
    explicit Gallery(const QString &session, QWidget *parent = nullptr);

    // Runs an entry through the library's guard: a failure goes to the exception form, as any
    // failure of a form of the library does.
    void Open(const GalleryEntry &entry);
    // Adds a line to the log.
    void Note(const QString &line);
    const QStringList &Lines() const { return m_lines; }

    void setVisible(bool visible) override;

private:
    QPlainTextEdit *m_log;
    QStringList m_lines;
};

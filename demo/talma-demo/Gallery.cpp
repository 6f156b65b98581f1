/*
 * Builds a window that offers each gallery entry twice, as a menu action and as a button, above a
 * log. Both ways lead to Open, which notes the opening, runs the entry under the application's
 * guard and notes the close. Entries write to the same log through Note.
 */
#include "demo/talma-demo/Gallery.h"

#include "demo/talma-demo/GalleryText.h"
#include "platform/app/Application.h"
#include "platform/ui/ScreenArea.h"

#include <QGridLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using ProgramText::Say;

// The match is exact, case included; an unknown name gives a null pointer, which the caller must
// test for.
const GalleryEntry *FindGalleryEntry(const QString &name)
{
    for (const GalleryEntry &e : GalleryEntries())
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

Gallery::Gallery(const QString &session, QWidget *parent) : QMainWindow(parent), m_log(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("Gallery"));
    setWindowTitle(Say(GalleryText::Title));
    QMenu *menu = menuBar()->addMenu(Say(GalleryText::Menu));
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    // the buttons in two columns, in a pane that scrolls when the window is smaller than they are (a
    // small screen at a large scale)
    auto *pane = new QScrollArea;
    pane->setFrameShape(QFrame::NoFrame);
    pane->setWidgetResizable(true);
    pane->setWidget(new QWidget);
    auto *buttons = new QGridLayout(pane->widget());
    buttons->setContentsMargins(0, 0, 0, 0);
    for (const GalleryEntry &entry : GalleryEntries()) {
        const QString caption = Say(entry.title);
        // The two lambdas keep this pointer for as long as the window can be clicked, so the
        // entries must outlive the window.
        const GalleryEntry *e = &entry;
        menu->addAction(caption, this, [this, e] { Open(*e); })->setObjectName(QLatin1String(entry.name));
        auto *button = new QPushButton(caption);
        button->setObjectName(QLatin1String(entry.name));
        connect(button, &QPushButton::clicked, this, [this, e] { Open(*e); });
        // The count is taken before the button is added, so it is the button's own index: the
        // fifth has 4 and lands in row 2, column 0.
        const int at = buttons->count();
        buttons->addWidget(button, at / 2, at % 2);
    }
    layout->addWidget(pane);
    menu->addSeparator();
    menu->addAction(Say(GalleryText::Quit), this, &QWidget::close);
    m_log->setObjectName(QStringLiteral("Log"));
    m_log->setReadOnly(true);
    m_log->setMinimumHeight(4 * m_log->fontMetrics().lineSpacing());
    layout->addWidget(m_log, 1);
    setCentralWidget(central);
    resize(720, 600);
    // Note writes to m_log, which the initializer list has already made.
    Note(session);
}

void Gallery::setVisible(bool visible)
{
    // never larger than the screen's available area, nor above it
    if (visible && !isVisible())
        ScreenArea::Fit(this);
    QMainWindow::setVisible(visible);
    if (visible)
        ScreenArea::Fit(this); // the real frame is known now
}

void Gallery::Open(const GalleryEntry &entry)
{
    Note(QString());
    Note(Say(GalleryText::Opening).arg(Say(entry.title), QLatin1String(entry.name)));
    // The lambda borrows entry and this by reference, which holds as long as Guard runs it before
    // returning.
    Application->Guard(this, [&] { entry.open(*this); });
    Note(Say(GalleryText::Closed));
}

void Gallery::Note(const QString &line)
{
    m_lines.append(line);
    m_log->appendPlainText(line);
}

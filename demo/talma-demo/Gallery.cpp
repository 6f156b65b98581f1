#include "demo/talma-demo/Gallery.h"

#include "demo/talma-demo/GalleryText.h"
#include "platform/app/Application.h"

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ProgramText::Say;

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
    for (const GalleryEntry &entry : GalleryEntries()) {
        const QString caption = Say(entry.title);
        const GalleryEntry *e = &entry;
        menu->addAction(caption, this, [this, e] { Open(*e); })->setObjectName(QLatin1String(entry.name));
        auto *button = new QPushButton(caption);
        button->setObjectName(QLatin1String(entry.name));
        connect(button, &QPushButton::clicked, this, [this, e] { Open(*e); });
        layout->addWidget(button);
    }
    menu->addSeparator();
    menu->addAction(Say(GalleryText::Quit), this, &QWidget::close);
    m_log->setObjectName(QStringLiteral("Log"));
    m_log->setReadOnly(true);
    m_log->setMinimumHeight(220);
    layout->addWidget(m_log);
    setCentralWidget(central);
    resize(720, 600);
    Note(session);
}

void Gallery::Open(const GalleryEntry &entry)
{
    Note(QString());
    Note(Say(GalleryText::Opening).arg(Say(entry.title), QLatin1String(entry.name)));
    Application->Guard(this, [&] { entry.open(*this); });
    Note(Say(GalleryText::Closed));
}

void Gallery::Note(const QString &line)
{
    m_lines.append(line);
    m_log->appendPlainText(line);
}

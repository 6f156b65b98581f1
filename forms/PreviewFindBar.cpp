/*
 * Runs a text search over the viewer's report in short turns between window events. A move arrives
 * through NextAction or PreviousAction at Find, which reuses m_search or builds a new one;
 * searchSlice then takes pages until the move is answered or its time is up, and restarts m_idle
 * while pages remain. A null m_search means that no search is shown. Showing a match can end the
 * search, so Find and searchSlice test m_search again after showCurrent.
 */
#include "forms/PreviewFindBar.h"

#include "forms/Glyphs.h"
#include "platform/app/Application.h"
#include "platform/report/TppViewer.h"
#include "platform/ui/Controls.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

PreviewFindBar::PreviewFindBar(TppViewer *viewer, QWidget *parent) : QFrame(parent), m_viewer(viewer)
{
    setObjectName(QStringLiteral("PreviewFindBar"));
    setFrameShape(QFrame::NoFrame);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(11, 2, 6, 2);
    row->setSpacing(4);

    auto *label = new QLabel(tr("Localizar:"), this);
    FindText = new QLineEdit(this);
    FindText->setObjectName(QStringLiteral("FindText"));
    FindText->setFixedWidth(220);
    label->setBuddy(FindText);
    FindPrevious =
        PictureButton(this, QStringLiteral("FindPrevious"), tr("Ocorrência anterior (Shift+F3)"), Glyphs::Anterior());
    FindNext = PictureButton(this, QStringLiteral("FindNext"), tr("Próxima ocorrência (F3)"), Glyphs::Proxima());
    FindExact = new QCheckBox(tr("Diferenciar maiúsculas e acentos"), this);
    FindExact->setObjectName(QStringLiteral("FindExact"));
    FindCount = new QLabel(this);
    FindCount->setObjectName(QStringLiteral("FindCount"));
    FindClose = PictureButton(this, QStringLiteral("FindClose"), tr("Fechar (Esc)"), Glyphs::Cancela());
    for (QWidget *w : std::initializer_list<QWidget *>{label, FindText, FindPrevious, FindNext, FindExact})
        row->addWidget(w);
    row->addSpacing(8);
    row->addWidget(FindCount, 1);
    row->addWidget(FindClose);

    // The buttons, Enter and the keys share these actions, so a move from any of them passes
    // through Guard. Being the action's parent does not register its keys: the shortcut works only
    // once the action is added to a widget.
    auto shortcut = [this](const QString &name, const QKeySequence &keys, PageTextSearch::Move move) {
        auto *a = new QAction(this);
        a->setObjectName(name);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, move] { Application->Guard(this, [&] { Find(move); }); });
        return a;
    };
    NextAction = shortcut(QStringLiteral("FindNextAction"), QKeySequence(Qt::Key_F3), PageTextSearch::Move::Next);
    PreviousAction = shortcut(QStringLiteral("FindPreviousAction"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
                              PageTextSearch::Move::Previous);
    connect(FindNext, &QAbstractButton::clicked, NextAction, &QAction::trigger);
    connect(FindPrevious, &QAbstractButton::clicked, PreviousAction, &QAction::trigger);
    connect(FindClose, &QAbstractButton::clicked, this, &PreviewFindBar::Close);
    // Find compares only the run of an existing search, so without this an edited text would leave
    // the old pattern in use.
    connect(FindText, &QLineEdit::textChanged, this, &PreviewFindBar::stop);
    connect(FindExact, &QCheckBox::toggled, this, [this] {
        // the same text under the other rule: searched again from the page on view
        const bool searched = m_search != nullptr;
        // This drops m_search, so its presence is read first; when there was none, the toggle
        // starts no search.
        stop();
        if (searched)
            NextAction->trigger();
    });
    FindText->installEventFilter(this);
    FindExact->installEventFilter(this);

    m_idle.setSingleShot(true);
    // Zero lets pending events go first; as the timer is single-shot, each further turn has to
    // start it again.
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &PreviewFindBar::searchSlice);
    connect(viewer, &TppViewer::PageChange, this, &PreviewFindBar::markPage);
    showCount();
}

bool PreviewFindBar::eventFilter(QObject *watched, QEvent *event)
{
    const auto *key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride
                          ? static_cast<QKeyEvent *>(event)
                          : nullptr;
    if (!key || (watched != FindText && watched != FindExact))
        return QFrame::eventFilter(watched, event);
    // Accepting the ShortcutOverride makes Qt send Esc on as an ordinary KeyPress instead of
    // firing the shortcut; that KeyPress comes through this filter again and closes the bar.
    if (key->key() == Qt::Key_Escape) {
        // Esc closes the bar, not the window, whose shortcut it also is
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        else
            Close();
        return event->type() == QEvent::KeyPress;
    }
    if (event->type() == QEvent::KeyPress && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        (key->modifiers() & Qt::ShiftModifier ? PreviousAction : NextAction)->trigger();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void PreviewFindBar::Open()
{
    show();
    FindText->setFocus(Qt::ShortcutFocusReason);
    FindText->selectAll();
}

void PreviewFindBar::Close()
{
    // Done before Closed is emitted, so a listener finds no search and no marks left.
    stop();
    hide();
    emit Closed();
}

void PreviewFindBar::stop()
{
    m_idle.stop();
    m_search.reset();
    m_viewer->SetMarks(0, {});
    showCount();
}

void PreviewFindBar::Find(PageTextSearch::Move move)
{
    if (isHidden())
        Open();
    const std::shared_ptr<PageSource> run = m_viewer->Run();
    TextPattern pattern(FindText->text(), FindExact->isChecked());
    if (!run || pattern.IsEmpty())
        return;
    // a new text or rule has stopped the last search already; a new run (the report generated again)
    // makes it stale
    if (!m_search || m_search->Run() != run) {
        stop();
        // The pattern is moved from only here, after its IsEmpty test. A viewer page number below
        // 1 starts the search at page 1.
        m_search = std::make_unique<PageTextSearch>(run, std::move(pattern), qMax(1, m_viewer->AbsolutePageNo()));
    }
    // True means the match is already known and can be shown without searching further pages.
    if (m_search->Go(move))
        showCurrent();
    if (!m_search)
        return;
    showCount();
    if (m_search->Waiting())
        searchSlice(); // the match on the page on view shows at once
    else if (!m_search->Complete())
        m_idle.start();
}

void PreviewFindBar::searchSlice()
{
    if (!m_search)
        return;
    QElapsedTimer clock;
    clock.start();
    bool answered = false;
    // Cleared only by the last statement of the guarded code, so it stays true when an exception
    // ends the loop early.
    bool failed = true;
    Application->Guard(this, [&] {
        // The clock is read between pages, so a turn can overrun: with pages of 4 ms, turns start
        // pages at 0, 4 and 8 ms and end at about 12. One slow page holds the window for its whole
        // length.
        while (!m_search->Complete() && !answered && clock.elapsed() < SliceMilliseconds)
            answered = m_search->SearchNextPage();
        failed = false;
    });
    // a failing layout has been reported; searching on would report it again page after page
    if (failed) {
        stop();
        return;
    }
    if (answered)
        showCurrent();
    if (!m_search)
        return;
    // The turn may have found more matches on the page on view, so its marks are rebuilt even when
    // no move was answered.
    markPage();
    showCount();
    if (!m_search->Complete())
        m_idle.start();
}

void PreviewFindBar::showCurrent()
{
    // Needs a search with a current match; callers come here only after Go or SearchNextPage
    // returned true. The match and the run are held locally because stop() may drop m_search while
    // ShowArea is still running, and the lambda uses both.
    const std::optional<TextMatch> match = m_search->Current();
    const std::shared_ptr<PageSource> run = m_search->Run();
    // what the run could not print on the pages laid out so far is raised once the page shows; the
    // search goes on
    Application->Guard(
        this, [&] { m_viewer->ShowArea(match->page, PageText::Box(*run->PageAt(match->page), run->Fonts(), *match)); });
    if (!m_search) // a message box's loop may have let the user stop it
        return;
    markPage();
    // on screen now, not after the next turns of the search
    m_viewer->viewport()->repaint();
}

void PreviewFindBar::markPage()
{
    // Matches of another run do not belong to the pages now in the viewer, so the search ends here
    // instead of marking wrong places.
    if (m_search && m_search->Run() != m_viewer->Run()) {
        stop();
        return;
    }
    const std::shared_ptr<const Page> page = m_viewer->CurrentPage();
    if (!m_search || !page) {
        m_viewer->SetMarks(0, {});
        return;
    }
    const std::optional<TextMatch> current = m_search->Current();
    QVector<QRect> marks;
    int currentMark = -1;
    // The index is taken before the append, so it equals the mark's position: with the second of
    // three matches current, currentMark is 1. It stays -1 when the current match is on another
    // page.
    for (const TextMatch &m : m_search->On(page->number)) {
        if (current && m == *current)
            currentMark = int(marks.size());
        marks.append(PageText::Box(*page, m_search->Run()->Fonts(), m));
    }
    m_viewer->SetMarks(page->number, marks, currentMark);
}

void PreviewFindBar::showCount()
{
    QString text;
    // The order of the tests matters: a finished search without matches also has ordinal 0 and
    // would otherwise read as still searching. Ordinal 3 of 17 gives "3 de 17", with the suffix
    // while pages remain. Without a search the label is blanked.
    if (m_search) {
        const QLocale locale;
        if (m_search->Complete() && m_search->Count() == 0)
            text = tr("Nenhuma ocorrência");
        else if (m_search->CurrentOrdinal() == 0)
            text = tr("Localizando...");
        else if (m_search->Complete())
            text = tr("%1 de %2").arg(locale.toString(m_search->CurrentOrdinal()), locale.toString(m_search->Count()));
        else
            text = tr("%1 de %2 (localizando...)")
                       .arg(locale.toString(m_search->CurrentOrdinal()), locale.toString(m_search->Count()));
    }
    FindCount->setText(text);
}

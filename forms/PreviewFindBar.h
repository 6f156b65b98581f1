#pragma once
// The preview's find bar: a text box, previous and next, an exact-match check box and the count of
// matches ("3 de 17"). Enter (F3) goes to the next match, Shift+Enter (Shift+F3) to the previous one;
// the match is highlighted on its page and brought into view. A search starts from the page on view:
// the first match shows as soon as its page is laid out, and the other pages are searched while the
// window is idle, the count growing; a new text or match rule stops the search that was running.
#include <QFrame>
#include <QTimer>
#include <memory>

#include "platform/report/PageTextSearch.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class TSpeedButton;
class TppViewer;

class PreviewFindBar : public QFrame {
    Q_OBJECT
public:
    PreviewFindBar(TppViewer *viewer, QWidget *parent);

    QLineEdit *FindText;
    TSpeedButton *FindPrevious;
    TSpeedButton *FindNext;
    QCheckBox *FindExact; // letter case and accents must match
    QLabel *FindCount;
    TSpeedButton *FindClose;
    // F3 and Shift+F3, for the window to hold: they work wherever its focus is, the bar open or not.
    QAction *NextAction;
    QAction *PreviousAction;

    // Shows the bar with its text selected for typing over.
    void Open();
    // Hides the bar, stops the search and takes its marks off the page.
    void Close();
    // The next or previous match of the text (opening the bar when it is closed). A text or rule
    // other than the last search's starts a new search from the page on view.
    void Find(PageTextSearch::Move move);
    // The search shown (none before the first Find, and after a stop).
    const PageTextSearch *Search() const { return m_search.get(); }

    // How long one turn of the search may hold the window before it lets events through.
    static constexpr int SliceMilliseconds = 10;

signals:
    void Closed(); // by Esc or the close button: the window takes the focus back

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stop();
    void searchSlice(); // pages until the slice is used up or a waiting move is answered
    void showCurrent(); // the current match's page, scrolled to the match
    void markPage();    // the matches on the page on view
    void showCount();

    TppViewer *m_viewer;
    std::unique_ptr<PageTextSearch> m_search;
    QTimer m_idle;
};

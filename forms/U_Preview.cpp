/*
 * Builds the report preview window and passes what the user does to the viewer, which turns, zooms
 * and prints the pages. The constructor creates the controls first and connects them last. Execute
 * and ExecuteArchive give the viewer its pages and then run the window modally; FormShow moves the
 * focus to the page box, and the first entry into that box makes the viewer generate. Page and
 * status changes come back from the viewer as signals that update the box and the status line. The
 * page box normally holds the focus, so its key handler also scrolls the pages.
 */
#include "forms/U_Preview.h"

#include "forms/Glyphs.h"
#include "forms/NumEdit.h"
#include "forms/PreviewFindBar.h"
#include "forms/PreviewPanes.h"
#include "platform/Exceptions.h"
#include "platform/app/Application.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"
#include "platform/ui/TComboBox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// A toolbar button 65 x 50 with its picture above the caption.
TSpeedButton *toolButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint,
                         const QIcon &glyph)
{
    auto *b = new TSpeedButton(parent, name, caption, QSize(65, 50));
    b->SetHint(hint, true);
    b->SetGlyph(glyph);
    b->setIconSize(QSize(24, 24));
    return b;
}

// A panel with a lowered inner bevel and its navy caption at the top; its controls go in one row.
QFrame *captionedPanel(QWidget *parent, const QString &name, QLabel *&label, const QString &labelName,
                       const QString &text, QHBoxLayout *&row)
{
    // The caption and the empty row go back through the reference parameters. Both belong to the
    // panel, the label as its child and the row through addLayout, so the caller fills the row but
    // deletes neither.
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedHeight(49);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 1, 4, 3);
    column->setSpacing(1);
    label = new QLabel(text, panel);
    label->setObjectName(labelName);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetFontColor(label, QColor(clNavy));
    column->addWidget(label);
    row = new QHBoxLayout;
    row->setSpacing(2);
    column->addLayout(row);
    return panel;
}

// The zoom items and what each sets; 0 percent stands for a fitting setting.
struct ZoomItem {
    // UTF-8 text, shown in the combo box and also the key by which AdrockComboBox1Change finds the
    // entry, so no two entries may share a text.
    const char *text;
    // Read only when percent is 0.
    TppViewer::TppZoomSetting setting;
    int percent;
};
// The combo box lists these in this order. FormShow selects index 0 without applying it, so the
// first entry has to match the zoom the constructor sets.
const ZoomItem kZoomItems[] = {
    {"Largura da Página", TppViewer::TppZoomSetting::zsPageWidth, 0},
    {"Página Inteira", TppViewer::TppZoomSetting::zsWholePage, 0},
    {"Tamanho Normal", TppViewer::TppZoomSetting::zsPercentage, 100},
    {"10%", TppViewer::TppZoomSetting::zsPercentage, 10},
    {"25%", TppViewer::TppZoomSetting::zsPercentage, 25},
    {"50%", TppViewer::TppZoomSetting::zsPercentage, 50},
    {"75%", TppViewer::TppZoomSetting::zsPercentage, 75},
    {"100%", TppViewer::TppZoomSetting::zsPercentage, 100},
    {"150%", TppViewer::TppZoomSetting::zsPercentage, 150},
};
} // namespace

TF_Preview::TF_Preview(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setSizeGripEnabled(true);
    setFont(FormFont());
    setBackgroundRole(QPalette::Button);
    resize(979, 692);

    // Comes first because ToolBar1 has to exist before it can be docked.
    buildToolBar();
    Align(ToolBar1, TAlign::Top, 55);
    Bevel_ToolBar1 = new TBevel(this, QStringLiteral("Bevel_ToolBar1"));
    // Docked to the same edge after the tool bar, so the line lies beneath it.
    Align(Bevel_ToolBar1, TAlign::Top, 2);

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    SetFontColor(L_Status, Qt::black);
    // the label runs from x = 11 to the panel's right edge: any status fits
    Panel1->Layout()->setContentsMargins(11, 0, 0, 0);
    Panel1->Align(L_Status, TAlign::Client);
    Align(Panel1, TAlign::Bottom, 15);

    ppViewer1 = new TppViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->PageBorder = 30;
    ppViewer1->SetZoomPercentage(100);
    // Set after the percentage, so page width is what the window opens with.
    ppViewer1->SetZoomSetting(TppViewer::TppZoomSetting::zsPageWidth);
    // The viewer never takes the focus, so the keys stay with the page box and NumEdit1KeyDown
    // scrolls for it.
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    Align(new PreviewPanes(ppViewer1, this), TAlign::Client); // outline and thumbnails beside the pages
    FindBar = new PreviewFindBar(ppViewer1, this);
    Align(FindBar, TAlign::Bottom, FindBar->sizeHint().height()); // docked after Panel1: above it
    FindBar->hide();
    // As actions of the window too, they do not depend on the hidden bar for any shortcuts they
    // carry.
    addActions({FindBar->NextAction, FindBar->PreviousAction});
    // Back in the page box the keys scroll the pages again; Executed is already set by then, so
    // entering it does not generate a second time.
    connect(FindBar, &PreviewFindBar::Closed, this, [this] { NumEdit1->setFocus(Qt::OtherFocusReason); });

    buildMenu();
    // Must follow everything that creates controls and menu items: it connects to them through the
    // member pointers, which hold nothing usable before.
    bindHandlers();
    setTabOrder(NumEdit1, AdrockComboBox1);
}

void TF_Preview::buildToolBar()
{
    ToolBar1 = new TToolBar(this, QStringLiteral("ToolBar1"));
    B_Sair = toolButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                        Glyphs::Sair());
    B_Imprime = toolButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                           QStringLiteral("Imprimir o relatório"), Glyphs::Imprime());
    ToolButton7 = new TToolDivider(ToolBar1, QStringLiteral("ToolButton7"));
    ToolButton7->setFixedHeight(50);

    Panel4 = new QFrame(ToolBar1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(50);
    auto *panels = new QHBoxLayout(Panel4);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(3);

    // Used for both panels: each captionedPanel call replaces it with that panel's own new row.
    QHBoxLayout *row = nullptr;
    Panel2 = captionedPanel(Panel4, QStringLiteral("Panel2"), Label2, QStringLiteral("Label2"),
                            QStringLiteral("Paginação"), row);
    SpeedButton3 =
        PictureButton(Panel2, QStringLiteral("SpeedButton3"), QStringLiteral("Primeira página"), Glyphs::Primeira());
    SpeedButton4 =
        PictureButton(Panel2, QStringLiteral("SpeedButton4"), QStringLiteral("Página anterior"), Glyphs::Anterior());
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setFixedSize(34, 24);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->SetAlignment(TAlignment::taCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->setFont(QFont(QStringLiteral("MS Sans Serif"), 10, QFont::Bold));
    NumEdit1->SetValue(1);
    SpeedButton5 =
        PictureButton(Panel2, QStringLiteral("SpeedButton5"), QStringLiteral("Próxima página"), Glyphs::Proxima());
    SpeedButton6 =
        PictureButton(Panel2, QStringLiteral("SpeedButton6"), QStringLiteral("Última página"), Glyphs::Ultima());
    // The casts give the list one element type, which the loop needs; the order here is the order
    // on screen.
    for (QWidget *w :
         {static_cast<QWidget *>(SpeedButton3), static_cast<QWidget *>(SpeedButton4), static_cast<QWidget *>(NumEdit1),
          static_cast<QWidget *>(SpeedButton5), static_cast<QWidget *>(SpeedButton6)})
        row->addWidget(w);
    panels->addWidget(Panel2);

    Panel3 =
        captionedPanel(Panel4, QStringLiteral("Panel3"), Label3, QStringLiteral("Label3"), QStringLiteral("Zoom"), row);
    AdrockComboBox1 = new TComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    for (const ZoomItem &z : kZoomItems)
        AdrockComboBox1->addItem(QString::fromUtf8(z.text));
    // at least the documented 124 px, and as wide as its longest item
    AdrockComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    AdrockComboBox1->setMinimumWidth(124);
    AdrockComboBox1->setFixedHeight(24);
    row->addWidget(AdrockComboBox1);
    panels->addWidget(Panel3);

    for (QWidget *w : {static_cast<QWidget *>(B_Sair), static_cast<QWidget *>(B_Imprime),
                       static_cast<QWidget *>(ToolButton7), static_cast<QWidget *>(Panel4)})
        ToolBar1->Add(w);
    // The box got its value before bindHandlers connected textChanged, so the first fitting has to
    // be called by hand.
    fitPageBox();
}

void TF_Preview::fitPageBox()
{
    const QFontMetrics fm(NumEdit1->font());
    // The painted number may carry separators and be wider than the bare digits being edited, so
    // the wider of the two counts.
    const int text = qMax(fm.horizontalAdvance(NumEdit1->PaintedText()), fm.horizontalAdvance(NumEdit1->text()));
    // the frame, the edit's own margins and one digit's room for the caret
    const int width = text + 2 * 2 + 2 * 3 + fm.horizontalAdvance(QLatin1Char('0'));
    // With a text of 24 px and a digit of 8 px the width is 24 + 4 + 6 + 8 = 42; a single digit
    // gives 8 + 4 + 6 + 8 = 26 and the box stays at 34.
    NumEdit1->setFixedWidth(qMax(34, width));
}

void TF_Preview::buildMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const QString &name, const QString &text, const QKeySequence &shortcut) {
        QAction *a = PopupMenu1->addAction(text);
        a->setObjectName(name);
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // the shortcut works anywhere in the window, menu open or not
        return a;
    };
    Imprime1 = item(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Irparapgina1 =
        item(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = item(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    // The shortcut leads Escape through Sair1Click and the exit button, the same way out as a
    // click.
    Sair1 = item(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N4"));
    Localizar1 = item(QStringLiteral("Localizar1"), tr("Localizar"), QKeySequence(Qt::CTRL | Qt::Key_F));
    PopupMenu = PopupMenu1;
}

// Every handler runs through the application's guard: a failure reaches the exception presentation
// and the window stays open.
void TF_Preview::bindHandlers()
{
    OnClick(SpeedButton3, [this] { SpeedButton3Click(SpeedButton3); });
    OnClick(SpeedButton4, [this] { SpeedButton4Click(SpeedButton4); });
    OnClick(SpeedButton5, [this] { SpeedButton5Click(SpeedButton5); });
    OnClick(SpeedButton6, [this] { SpeedButton6Click(SpeedButton6); });
    OnClick(B_Imprime, [this] { B_ImprimeClick(B_Imprime); });
    OnClick(B_Sair, [this] { B_SairClick(B_Sair); });
    OnClick(Imprime1, [this] { Imprime1Click(Imprime1); });
    OnClick(Irparapgina1, [this] { Irparapgina1Click(Irparapgina1); });
    OnClick(Zoom1, [this] { Zoom1Click(Zoom1); });
    OnClick(Sair1, [this] { Sair1Click(Sair1); });
    OnClick(Localizar1, [this] { Localizar1Click(Localizar1); });
    auto guarded = [this](QObject *sender, void (TF_Preview::*handler)(QObject *)) {
        // The outer lambda outlives this function and so copies sender and handler. The inner one
        // refers to those copies, which requires Guard to run it before returning.
        return [this, sender, handler] { Application->Guard(sender, [&] { (this->*handler)(sender); }); };
    };
    // Qt emits activated for a choice by the user, even of the item already selected, but not for
    // setCurrentIndex; that is why FormShow can reset the box without changing the zoom.
    connect(AdrockComboBox1, &QComboBox::activated, this, guarded(AdrockComboBox1, &TF_Preview::AdrockComboBox1Change));
    connect(ppViewer1, &TppViewer::PageChange, this, guarded(ppViewer1, &TF_Preview::ppViewer1PageChange));
    connect(ppViewer1, &TppViewer::StatusChange, this, guarded(ppViewer1, &TF_Preview::ppViewer1StatusChange));
    // Qt emits textChanged for typing and for values set by code alike, so the box is refitted in
    // both cases.
    connect(NumEdit1, &QLineEdit::textChanged, this, &TF_Preview::fitPageBox);
    NumEdit1->OnEnter = [this](TNumEdit *sender) { Application->Guard(this, [&] { NumEdit1Enter(sender); }); };
    NumEdit1->OnExit = [this](TNumEdit *sender) { Application->Guard(this, [&] { NumEdit1Exit(sender); }); };
    NumEdit1->OnKeyDown = [this](TNumEdit *sender, int key, Qt::KeyboardModifiers shift) {
        Application->Guard(this, [&] { NumEdit1KeyDown(sender, key, shift); });
    };
}

void TF_Preview::Execute(TppReport *Report)
{
    ppViewer1->SetReport(Report);
    // Adds the maximized flag and keeps the other window states.
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    // Reached only after the window has closed, so whatever this throws goes to the caller of
    // Execute.
    Application->RethrowPending();
}

void TF_Preview::ExecuteArchive(const QString &FileName)
{
    // The archive object is made before exec, so an exception from it leaves the window unshown.
    // It is held by a shared pointer, so nothing here has to release it.
    ppViewer1->SetArchive(std::make_shared<ArchivedReport>(FileName));
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    Application->RethrowPending();
}

void TF_Preview::FormShow(QObject *)
{
    // Cleared before the focus moves below: NumEdit1Enter generates only while this is false, and
    // a flag left from an earlier showing would suppress it.
    Executed = false;
    // no zoom change runs: it follows the user's choice only, and the viewer already stands at page width
    AdrockComboBox1->setCurrentIndex(0);
    NumEdit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TF_Preview::NumEdit1Enter(QObject *)
{
    // The box is entered again after a zoom choice, a closed find bar or Ctrl+G; those entries
    // must not generate anew.
    if (Executed)
        return;
    // Set before the call, so an entry during generation returns at once. If Generate throws, the
    // flag stays set until the next FormShow.
    Executed = true;
    ppViewer1->Generate();
}

void TF_Preview::NumEdit1Exit(QObject *)
{
    // The value becomes a whole number in plain digits before it is parsed. One beyond the int
    // range, such as 3000000000, fails in toInt and raises the exception, and the viewer stays
    // where it is.
    const QString text = QString::number(NumEdit1->Value(), 'f', 0);
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
    ppViewer1->GotoPage(page);
    // the viewer clamps a page outside the report without a page change: the box shows the page on view
    if (ppViewer1->AbsolutePageNo() > 0)
        NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::NumEdit1KeyDown(QObject *Sender, int Key, Qt::KeyboardModifiers Shift)
{
    QScrollBar *vertical = ppViewer1->verticalScrollBar();
    QScrollBar *horizontal = ppViewer1->horizontalScrollBar();
    // Belongs to the page on view now; after a page change the maximum has to be read again.
    const int bottom = vertical->maximum();
    // Keys on the numeric keypad carry an extra modifier, which is masked out so that Ctrl+End
    // works there too. Ctrl together with Shift does not count.
    const bool ctrlAlone = (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens the typed page just as leaving the box does, but the focus stays here.
        NumEdit1Exit(Sender);
        break;
    case Qt::Key_PageUp:
        if (vertical->value() != 0) {
            // Qt keeps a scroll bar within its range: from 50 with a step of 20, 50 - 200 stops at
            // 0. The page therefore turns only on the next press, once its top has been reached.
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        } else {
            ppViewer1->PriorPage();
            // Reading on backwards continues at the bottom of the page before, measured with that
            // page's own maximum.
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_PageDown:
        // For a page that fits the window both value and maximum are 0, so each press turns the
        // page at once.
        if (vertical->value() == bottom) {
            ppViewer1->NextPage();
            vertical->setValue(0);
        } else {
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        }
        break;
    case Qt::Key_End:
        if (ctrlAlone)
            ppViewer1->LastPage();
        else
            vertical->setValue(bottom);
        break;
    case Qt::Key_Home:
        if (ctrlAlone)
            ppViewer1->FirstPage();
        else
            vertical->setValue(0);
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        break;
    default:
        break;
    }
}

// Keeps the box in step with the buttons and keys. NumEdit1Exit goes to whatever number the box
// holds, so a stale one would send the viewer back when the focus leaves.
void TF_Preview::ppViewer1PageChange(QObject *) { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(QObject *) { L_Status->setText(ppViewer1->Status()); }

// The navigation buttons just move the viewer; the page box follows through ppViewer1PageChange.
void TF_Preview::SpeedButton3Click(QObject *) { ppViewer1->FirstPage(); }
void TF_Preview::SpeedButton4Click(QObject *) { ppViewer1->PriorPage(); }
void TF_Preview::SpeedButton5Click(QObject *) { ppViewer1->NextPage(); }
void TF_Preview::SpeedButton6Click(QObject *) { ppViewer1->LastPage(); }

void TF_Preview::AdrockComboBox1Change(QObject *)
{
    const QString chosen = AdrockComboBox1->currentText();
    for (const ZoomItem &z : kZoomItems) {
        if (chosen != QString::fromUtf8(z.text))
            continue;
        // "75%" carries 75 and sets that percentage; "Página Inteira" carries 0 and sets
        // zsWholePage.
        if (z.percent > 0)
            ppViewer1->SetZoomPercentage(z.percent);
        else
            ppViewer1->SetZoomSetting(z.setting);
        break;
    }
    // Hands the arrow and page keys back to scrolling, since the combo box would take them for
    // itself.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick(QObject *) { ppViewer1->Print(); }
void TF_Preview::B_SairClick(QObject *) { close(); }
// Goes through the button, so menu and shortcut do nothing while the button is disabled.
void TF_Preview::Imprime1Click(QObject *) { B_Imprime->click(); }
// Only moves the focus: the user then types a number, and Enter or leaving the box opens that
// page.
void TF_Preview::Irparapgina1Click(QObject *) { NumEdit1->setFocus(Qt::ShortcutFocusReason); }
// Taking the focus from the page box runs NumEdit1Exit, so a number typed there is applied first.
void TF_Preview::Zoom1Click(QObject *) { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Sair1Click(QObject *) { B_Sair->click(); }
void TF_Preview::Localizar1Click(QObject *) { FindBar->Open(); }

#include "forms/U_Preview.h"

#include "forms/NumEdit.h"
#include "forms/PreviewPanes.h"
#include "library/Application.h"
#include "platform/Exceptions.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton *speedButton(QWidget *parent, const QString &name, int x, int y, int w, int h, const QString &hint, QStyle::StandardPixmap picture)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    b->setToolTip(hint);
    b->setAutoRaise(true); // flat
    b->setIcon(parent->style()->standardIcon(picture));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QFrame *panel(QWidget *parent, const QString &name, const QRect &geometry, bool lowered)
{
    auto *p = new QFrame(parent);
    p->setObjectName(name);
    p->setGeometry(geometry);
    p->setFrameStyle(lowered ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    return p;
}

QLabel *caption(QWidget *parent, const QString &name, const QString &text, int width)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(2, 2, width - 4, 14);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    l->setPalette(p);
    return l;
}

// The zoom items and what each sets; 0 percent stands for a fitting setting.
struct ZoomItem {
    const char *text;
    TppViewer::TppZoomSetting setting;
    int percent;
};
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

TF_Preview::TF_Preview(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setSizeGripEnabled(true);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setBackgroundRole(QPalette::Button);
    resize(979, 692);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(ToolBar1);

    ppViewer1 = new TppViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->PageBorder = 30;
    ppViewer1->SetZoomPercentage(100);
    ppViewer1->SetZoomSetting(TppViewer::TppZoomSetting::zsPageWidth);
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(new PreviewPanes(ppViewer1, this), 1); // outline and thumbnails beside the pages

    Panel1 = panel(this, QStringLiteral("Panel1"), QRect(), false);
    Panel1->setFixedHeight(15);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->move(11, 0);
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    QPalette statusPalette = L_Status->palette();
    statusPalette.setColor(QPalette::WindowText, Qt::black);
    L_Status->setPalette(statusPalette);
    layout->addWidget(Panel1);

    buildMenu();
    bindHandlers();
    setTabOrder(NumEdit1, AdrockComboBox1);
}

void TF_Preview::buildToolBar()
{
    ToolBar1 = new QFrame(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    ToolBar1->setFrameStyle(QFrame::StyledPanel | QFrame::Raised); // border line, not flat

    B_Sair = speedButton(ToolBar1, QStringLiteral("B_Sair"), 0, 2, 65, 50, QStringLiteral("Fechar a janela"), QStyle::SP_DialogCloseButton);
    B_Sair->setText(QStringLiteral("&Sair"));
    B_Imprime = speedButton(ToolBar1, QStringLiteral("B_Imprime"), 65, 2, 65, 50, QStringLiteral("Imprimir o relatório"), QStyle::SP_FileDialogDetailedView);
    B_Imprime->setText(QStringLiteral("&Imprime"));
    for (QToolButton *b : {B_Sair, B_Imprime})
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon); // picture above the caption
    ToolButton7 = panel(ToolBar1, QStringLiteral("ToolButton7"), QRect(130, 2, 8, 50), false);
    ToolButton7->setFrameStyle(QFrame::VLine | QFrame::Sunken);

    Panel4 = panel(ToolBar1, QStringLiteral("Panel4"), QRect(138, 2, 543, 50), false);
    Panel2 = panel(Panel4, QStringLiteral("Panel2"), QRect(0, 0, 155, 49), true);
    Label2 = caption(Panel2, QStringLiteral("Label2"), QStringLiteral("Paginação"), 155);
    SpeedButton3 = speedButton(Panel2, QStringLiteral("SpeedButton3"), 7, 18, 25, 25, QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
    SpeedButton4 = speedButton(Panel2, QStringLiteral("SpeedButton4"), 34, 18, 25, 25, QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setGeometry(61, 19, 34, 24);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->SetAlignment(TAlignment::taCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->setFont(QFont(QStringLiteral("MS Sans Serif"), 10, QFont::Bold));
    NumEdit1->SetValue(1);
    SpeedButton5 = speedButton(Panel2, QStringLiteral("SpeedButton5"), 98, 18, 25, 25, QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
    SpeedButton6 = speedButton(Panel2, QStringLiteral("SpeedButton6"), 125, 18, 25, 25, QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);

    Panel3 = panel(Panel4, QStringLiteral("Panel3"), QRect(158, 0, 138, 49), true);
    Label3 = caption(Panel3, QStringLiteral("Label3"), QStringLiteral("Zoom"), 138);
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setGeometry(7, 19, 124, 24);
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->setEditable(false);
    for (const ZoomItem &z : kZoomItems)
        AdrockComboBox1->addItem(QString::fromUtf8(z.text));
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
    Irparapgina1 = item(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = item(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    Sair1 = item(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });
}

// Every handler runs through the application's guard: a failure reaches the exception presentation
// and the window stays open.
void TF_Preview::bindHandlers()
{
    auto guarded = [this](QObject *sender, void (TF_Preview::*handler)(QObject *)) {
        return [this, sender, handler] { Application->Guard(this, [&] { (this->*handler)(sender); }); };
    };
    connect(SpeedButton3, &QToolButton::clicked, this, guarded(SpeedButton3, &TF_Preview::SpeedButton3Click));
    connect(SpeedButton4, &QToolButton::clicked, this, guarded(SpeedButton4, &TF_Preview::SpeedButton4Click));
    connect(SpeedButton5, &QToolButton::clicked, this, guarded(SpeedButton5, &TF_Preview::SpeedButton5Click));
    connect(SpeedButton6, &QToolButton::clicked, this, guarded(SpeedButton6, &TF_Preview::SpeedButton6Click));
    connect(B_Imprime, &QToolButton::clicked, this, guarded(B_Imprime, &TF_Preview::B_ImprimeClick));
    connect(B_Sair, &QToolButton::clicked, this, guarded(B_Sair, &TF_Preview::B_SairClick));
    connect(Imprime1, &QAction::triggered, this, guarded(Imprime1, &TF_Preview::Imprime1Click));
    connect(Irparapgina1, &QAction::triggered, this, guarded(Irparapgina1, &TF_Preview::Irparapgina1Click));
    connect(Zoom1, &QAction::triggered, this, guarded(Zoom1, &TF_Preview::Zoom1Click));
    connect(Sair1, &QAction::triggered, this, guarded(Sair1, &TF_Preview::Sair1Click));
    connect(AdrockComboBox1, &QComboBox::activated, this, guarded(AdrockComboBox1, &TF_Preview::AdrockComboBox1Change));
    connect(ppViewer1, &TppViewer::PageChange, this, guarded(ppViewer1, &TF_Preview::ppViewer1PageChange));
    connect(ppViewer1, &TppViewer::StatusChange, this, guarded(ppViewer1, &TF_Preview::ppViewer1StatusChange));
    NumEdit1->OnEnter = [this](TNumEdit *sender) { Application->Guard(this, [&] { NumEdit1Enter(sender); }); };
    NumEdit1->OnExit = [this](TNumEdit *sender) { Application->Guard(this, [&] { NumEdit1Exit(sender); }); };
    NumEdit1->OnKeyDown = [this](TNumEdit *sender, int key, Qt::KeyboardModifiers shift) {
        Application->Guard(this, [&] { NumEdit1KeyDown(sender, key, shift); });
    };
}

void TF_Preview::Execute(TppReport *Report)
{
    ppViewer1->SetReport(Report);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    Application->RethrowPending();
}

void TF_Preview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Application->Guard(this, [this] { FormShow(this); });
}

void TF_Preview::FormShow(QObject *)
{
    Executed = false;
    // no zoom change runs: it follows the user's choice only, and the viewer already stands at page width
    AdrockComboBox1->setCurrentIndex(0);
    NumEdit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TF_Preview::NumEdit1Enter(QObject *)
{
    if (Executed)
        return;
    Executed = true;
    ppViewer1->Generate();
}

void TF_Preview::NumEdit1Exit(QObject *)
{
    const QString text = QString::number(NumEdit1->Value(), 'f', 0);
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
    ppViewer1->GotoPage(page);
}

void TF_Preview::NumEdit1KeyDown(QObject *Sender, int Key, Qt::KeyboardModifiers Shift)
{
    QScrollBar *vertical = ppViewer1->verticalScrollBar();
    QScrollBar *horizontal = ppViewer1->horizontalScrollBar();
    const int bottom = vertical->maximum();
    const bool ctrlAlone = (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(Sender);
        break;
    case Qt::Key_PageUp:
        if (vertical->value() != 0) {
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        } else {
            ppViewer1->PriorPage();
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_PageDown:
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
    case Qt::Key_Left: horizontal->setValue(horizontal->value() - horizontal->singleStep()); break;
    case Qt::Key_Right: horizontal->setValue(horizontal->value() + horizontal->singleStep()); break;
    case Qt::Key_Up: vertical->setValue(vertical->value() - vertical->singleStep()); break;
    case Qt::Key_Down: vertical->setValue(vertical->value() + vertical->singleStep()); break;
    default: break;
    }
}

void TF_Preview::ppViewer1PageChange(QObject *) { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(QObject *) { L_Status->setText(ppViewer1->Status()); }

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
        if (z.percent > 0)
            ppViewer1->SetZoomPercentage(z.percent);
        else
            ppViewer1->SetZoomSetting(z.setting);
        break;
    }
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick(QObject *) { ppViewer1->Print(); }
void TF_Preview::B_SairClick(QObject *) { close(); }
void TF_Preview::Imprime1Click(QObject *) { B_Imprime->click(); }
void TF_Preview::Irparapgina1Click(QObject *) { NumEdit1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Zoom1Click(QObject *) { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Sair1Click(QObject *) { B_Sair->click(); }

#include "forms/C_Form5.h"

#include "forms/EnterKey.h"
#include "library/GlobalVars.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent), B_Sair(new TSpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"))),
      PopupMenu3(new QMenu(this)), Sair1(new QAction(QStringLiteral("&Sair"), this))
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    // sizeable, with the system menu and minimise only
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetFontColor(this, Qt::black);
    SetKeyPreview(true);

    B_Sair->SetHint(QStringLiteral("Fechar a tela"), true);
    ToolBar1->Insert(0, B_Sair);
    OnClick(B_Sair, [this] { B_SairClick(B_Sair); });

    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu3->addAction(Sair1);
    addAction(Sair1); // the shortcut works while the menu is closed
    PopupMenu = PopupMenu3;
    OnClick(Sair1, [this] { Sair1Click(Sair1); });
}

TF_Single_Form5::~TF_Single_Form5()
{
    // forms still alive at unload are destroyed after the application object has gone
    if (Application)
        Application->Guard(this, [this] { FormDestroy(this); });
    else
        FormDestroy(this);
}

void TF_Single_Form5::FormCreate(QObject *)
{
    QApplication::processEvents();
    FormCriado = true;
}

void TF_Single_Form5::FormShow(QObject *) { NomeFormAtivo = objectName(); }

void TF_Single_Form5::FormDestroy(QObject *) { NomeFormAtivo.clear(); }

void TF_Single_Form5::B_SairClick(QObject *) { close(); }

// Esc and the menu item go through the button, so rebinding the button's click also changes them.
void TF_Single_Form5::Sair1Click(QObject *) { B_Sair->click(); }

bool TF_Single_Form5::FormKeyPress(QObject *, QKeyEvent *Key)
{
    if (!EnterMovesFocus(QApplication::focusWidget(), Key))
        return false;
    focusNextChild(); // as Tab does
    return true;
}

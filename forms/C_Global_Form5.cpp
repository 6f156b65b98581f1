#include "forms/C_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : TForm(parent)
    , Panel_ToolBar(new TPanel(this, QStringLiteral("Panel_ToolBar"), Qt::white))
    , Panel_TopToolBar(new TPanel(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"), Qt::white))
    , ToolBar1(new TToolBar(Panel_ToolBar, QStringLiteral("ToolBar1")))
    , Panel_Separator_1(new TPanel(ToolBar1, QStringLiteral("Panel_Separator_1"), Qt::white))
    , Bevel_Panel(new TBevel(Panel_ToolBar, QStringLiteral("Bevel_Panel")))
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setFixedSize(398, 210); // fixed single border
    SetColor(this, palette().color(QPalette::Button));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11); // 8 pt at 96 dpi
    setFont(f);
    SetFontColor(this, Qt::white);

    Align(Panel_ToolBar, TAlign::Top, 37);
    Panel_ToolBar->Align(Panel_TopToolBar, TAlign::Top, 5);
    Panel_ToolBar->Align(ToolBar1, TAlign::Top, 30);
    Panel_ToolBar->Align(Bevel_Panel, TAlign::Bottom, 3);
    SetColor(ToolBar1, Qt::white);
    Panel_Separator_1->setFixedSize(1, 26);
    ToolBar1->Add(Panel_Separator_1);
}

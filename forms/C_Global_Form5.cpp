/*
 * Lays out the common tool-bar strip and sets default size, font and colours; descendant
 * constructors run afterwards and may override them, as TF_Single_Form5 does with the size limits
 * and the font colour.
 */
#include "forms/C_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : TForm(parent)
{
    const TToolBarStrip strip = AddToolBarStrip(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    Panel_Separator_1 = new TPanel(ToolBar1, QStringLiteral("Panel_Separator_1"), Qt::white);
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setFixedSize(398, 210); // fixed single border
    SetColor(this, palette().color(QPalette::Button));
    setFont(FormFont());
    SetFontColor(this, Qt::white);

    Panel_Separator_1->setFixedSize(1, 26);
    ToolBar1->Add(Panel_Separator_1);
}

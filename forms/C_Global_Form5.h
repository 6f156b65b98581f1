#pragma once
// The top of the form family: layout only. A white tool-bar strip across the top, with a margin, the
// button row and a rule under it; a placeholder caption every descendant replaces.
#include "platform/ui/Controls.h"
#include "platform/ui/TForm.h"

class TF_Global_Form5 : public TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TPanel *Panel_Separator_1;
    TBevel *Bevel_Panel;
};

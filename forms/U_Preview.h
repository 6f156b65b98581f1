#pragma once
// TF_Preview: the modal window that shows a report on screen, with page navigation, zoom, printing
// and closing by tool bar, keyboard and context menu. The caller sets the report's device to the
// screen, calls Execute and releases the window afterwards.
#include "platform/ui/Controls.h"
#include "platform/ui/TForm.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class PreviewFindBar;
class TNumEdit;
class TppReport;
class TppViewer;

class TF_Preview : public TForm {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *owner = nullptr);

    // Attaches the report to the viewer and shows the window modally; returns when it closes.
    void Execute(TppReport *Report);
    // Shows the pages of a report archive the same way, without the report or its data. A file that
    // is no archive, or a damaged one, throws before the window opens.
    void ExecuteArchive(const QString &FileName);

    bool Executed = false; // pages generated since the window was last shown

    TToolBar *ToolBar1;
    TBevel *Bevel_ToolBar1; // the border line at the tool bar's bottom
    TSpeedButton *B_Sair;
    TSpeedButton *B_Imprime;
    TToolDivider *ToolButton7;
    QFrame *Panel4;
    QFrame *Panel2;
    QLabel *Label2;
    TSpeedButton *SpeedButton3;
    TSpeedButton *SpeedButton4;
    TNumEdit *NumEdit1;
    TSpeedButton *SpeedButton5;
    TSpeedButton *SpeedButton6;
    QFrame *Panel3;
    QLabel *Label3;
    QComboBox *AdrockComboBox1;
    TppViewer *ppViewer1;
    TPanel *Panel1;
    QLabel *L_Status;
    PreviewFindBar *FindBar; // above the status line, hidden until Ctrl+F
    QMenu *PopupMenu1;
    QAction *Imprime1;
    QAction *Irparapgina1;
    QAction *Zoom1;
    QAction *Sair1;
    QAction *Localizar1;

    void FormShow(QObject *Sender) override;
    void NumEdit1Enter(QObject *Sender);
    void NumEdit1Exit(QObject *Sender);
    void NumEdit1KeyDown(QObject *Sender, int Key, Qt::KeyboardModifiers Shift);
    void ppViewer1PageChange(QObject *Sender);
    void ppViewer1StatusChange(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void AdrockComboBox1Change(QObject *Sender);
    void B_ImprimeClick(QObject *Sender);
    void B_SairClick(QObject *Sender);
    void Imprime1Click(QObject *Sender);
    void Irparapgina1Click(QObject *Sender);
    void Zoom1Click(QObject *Sender);
    void Sair1Click(QObject *Sender);
    void Localizar1Click(QObject *Sender);

private:
    void buildToolBar();
    void buildMenu();
    void bindHandlers();
    // Widens the page box to the number it shows (typed, or painted with separators).
    void fitPageBox();
};

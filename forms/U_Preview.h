#pragma once
// TF_Preview: the modal window that shows a report on screen, with page navigation, zoom, printing
// and closing by tool bar, keyboard and context menu. The caller sets the report's device to the
// screen, calls Execute and releases the window afterwards.
#include <QDialog>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class TNumEdit;
class TppReport;
class TppViewer;

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *owner = nullptr);

    // Attaches the report to the viewer and shows the window modally; returns when it closes.
    void Execute(TppReport *Report);
    // Shows the pages of a report archive the same way, without the report or its data. A file that
    // is no archive, or a damaged one, throws before the window opens.
    void ExecuteArchive(const QString &FileName);

    bool Executed = false; // pages generated since the window was last shown

    QFrame *ToolBar1;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    QFrame *ToolButton7;
    QFrame *Panel4;
    QFrame *Panel2;
    QLabel *Label2;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    TNumEdit *NumEdit1;
    QToolButton *SpeedButton5;
    QToolButton *SpeedButton6;
    QFrame *Panel3;
    QLabel *Label3;
    QComboBox *AdrockComboBox1;
    TppViewer *ppViewer1;
    QFrame *Panel1;
    QLabel *L_Status;
    QMenu *PopupMenu1;
    QAction *Imprime1;
    QAction *Irparapgina1;
    QAction *Zoom1;
    QAction *Sair1;

    void FormShow(QObject *Sender);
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

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildToolBar();
    void buildMenu();
    void bindHandlers();
};

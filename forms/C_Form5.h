#pragma once
// The single-record form: an exit button, Esc to close, Enter to walk through the fields, and the
// library-wide record of which form was created and shown.
#include "forms/C_Global_Form5.h"

class QMenu;

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    TSpeedButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

    void B_SairClick(QObject *Sender);
    void Sair1Click(QObject *Sender);

protected:
    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void FormDestroy(QObject *Sender);
    bool FormKeyPress(QObject *Sender, QKeyEvent *Key) override;
};

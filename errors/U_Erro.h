#pragma once
// The library's presentation of unhandled exceptions. The database words each message for the user;
// the raw text is kept so it can be copied for support. Failures of the online accounting open the
// list of accounting inconsistencies instead.
#include "platform/ui/TForm.h"

#include <exception>

class QLabel;
class QMenu;
class QPlainTextEdit;
class TSpeedButton;

class TF_Erro : public TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    QLabel *Image1;
    TSpeedButton *SpeedButton1;
    QLabel *Image2;
    QPlainTextEdit *Memo1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;

    // The application's exception handler: shows the message as worded by the database, or runs the
    // accounting inconsistency procedures when the message carries "CTB_ONLINE".
    void Translate(QObject *Sender, const std::exception &E);
    void SpeedButton1Click(QObject *Sender);
    void Copiarinformaestcnicas1Click(QObject *Sender);

    const QString &MensagemTecnica() const { return sMensagemTecnica; }

private:
    void ShowMessage(const QString &message);
    void ProcessInconsistencies();

    QString sMensagemTecnica;
};

extern TF_Erro *F_Erro;

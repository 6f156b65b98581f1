/*
 * Turns an exception into something the user can read. Translate looks at the message text and
 * takes one of two paths: ShowMessage asks the database for a wording and shows this form modally,
 * while ProcessInconsistencies records, lists and clears accounting inconsistencies on the server.
 * Both paths query the database themselves, and an exception raised there leaves Translate. The
 * raw text stays in sMensagemTecnica until the next message, so the copy action can add it to the
 * text shown.
 */
#include "errors/U_Erro.h"

#include "errors/ErroArtwork.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/Exceptions.h"
#include "platform/TStrings.h"
#include "platform/db/TQuery.h"
#include "platform/ui/Controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

// Starts as null and is not set by the constructor; the code that creates the form has to assign
// it.
TF_Erro *F_Erro = nullptr;

namespace {

// Runs a server block on a temporary query on Data_Base.
void runBlock(const QString &block)
{
    TQuery q;
    q.SQL().Add(block);
    // ExecSQL rather than Open, since a block returns no rows.
    q.ExecSQL();
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent)
    : TForm(parent), Image1(new QLabel(this)),
      SpeedButton1(new TSpeedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("&OK"), QSize(100, 25))),
      Image2(new QLabel(this)), Memo1(new QPlainTextEdit(this)), PopupMenu1(new QMenu(this)),
      Copiarinformaestcnicas1(new QAction(QStringLiteral("Copiar informações técnicas"), this)),
      Fechar1(new QAction(QStringLiteral("Fechar"), this))
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    // Without a window frame there is no title bar; the border the user sees is part of the
    // background picture.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    SetColor(this, Qt::white);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ErroArtwork::Background(QSize(479, 209)));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Align(Image1, TAlign::Client);

    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    OnClick(SpeedButton1, [this] { SpeedButton1Click(SpeedButton1); });

    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(ErroArtwork::Symbol());
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    // Leaves only selection with the mouse, so the text can be marked but not edited.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Memo1->setFont(f);
    SetFontColor(Memo1, QColor(clNavy));
    // Replaces the text box's standard menu with PopupMenu1, opened at the point of the click.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });
    // Gives the message text the focus, which the Enter shortcut below depends on.
    Memo1->setFocus();

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Enter first: the menu shows the first key, by the name the component library gives it
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    // Limits the shortcut to the widget the action belongs to and its children, so it works while
    // Memo1 has the focus.
    Fechar1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);
    Memo1->addAction(Fechar1); // Enter in the message text closes it while the menu is closed
    OnClick(Copiarinformaestcnicas1, [this] { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); });
    OnClick(Fechar1, [this] { SpeedButton1Click(Fechar1); });

    // The background label fills the whole form and has to lie beneath the button, the symbol and
    // the text.
    Image1->lower();
}

void TF_Erro::Translate(QObject *, const std::exception &E)
{
    const QString message = ExceptionMessage(E);
    // The marker may stand anywhere in the text but its case must match: a message with
    // "ctb_online" is shown as an ordinary one.
    if (message.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive))
        ProcessInconsistencies();
    else
        ShowMessage(message);
}

void TF_Erro::ShowMessage(const QString &message)
{
    sMensagemTecnica = message;
    {
        // Lives in its own block, so the query is gone before the modal form starts to wait for
        // the user.
        TQuery q;
        q.SQL().Add(QStringLiteral("select talma.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // The message is bound as a parameter, so quotes in it cannot break the statement.
        q.ParamByName(QStringLiteral("1")).SetAsString(message);
        q.Open();
        // Without a wording (null, or the empty text Oracle stores as null) the raw message is shown,
        // not an empty box whose text only the copy item reaches.
        const TField &wording = q.FieldByName(QStringLiteral("mensagem"));
        const QString shown = wording.IsNull() ? QString() : wording.AsString();
        TStrings lines;
        lines.SetText(shown.isEmpty() ? message : shown);
        // Lines are joined with a plain line feed, the separator that the copy action later splits
        // on.
        Memo1->setPlainText(lines.Lines().join(QLatin1Char('\n')));
    }
    ShowModal();
}

// Works in a fixed order: record on the server, show the list, release the form, clear the
// server's list, and only then report a failure of the form.
void TF_Erro::ProcessInconsistencies()
{
    // Runs before the form exists because the form's constructor already opens its query. The
    // pieces are joined into one statement, so the leading spaces are needed to keep BEGIN apart
    // from the name after it.
    runBlock(QStringLiteral("BEGIN") + QStringLiteral("  TALMA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
             QStringLiteral("END;"));
    TF_ProcessarContabilizacaoInconsistencia *form = nullptr;
    std::exception_ptr failure;
    try {
        // If creation throws, form stays null and there is nothing to release below.
        form = Application->CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
        F_ProcessarContabilizacaoInconsistencia = form;
        form->Q_Inconsistencia->Close();
        form->Q_Inconsistencia->Open();
        // An empty list is not shown; the clearing block still runs.
        if (!form->Q_Inconsistencia->IsEmpty())
            form->ShowModal();
    } catch (...) {
        // Held back so that the release and the clearing run first; the exception is thrown again
        // at the end.
        failure = std::current_exception();
    }
    // the list is cleared on the server whatever happened to the form
    if (form) {
        // Reset before the release, so that no code can reach the released form through the global
        // pointer.
        F_ProcessarContabilizacaoInconsistencia = nullptr;
        form->Release();
    }
    runBlock(QStringLiteral("BEGIN") + QStringLiteral("  TALMA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
             QStringLiteral("  DELETE TALMA_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    if (failure)
        std::rethrow_exception(failure);
}

// Setting the modal result ends ShowModal. The OK button and the Fechar action both come here.
void TF_Erro::SpeedButton1Click(QObject *) { SetModalResult(mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(QObject *)
{
    const QString shown = Memo1->toPlainText();
    // Splitting an empty string would give one empty line, so an empty box is turned into an empty
    // list instead.
    TStrings memo(shown.isEmpty() ? QStringList() : shown.split(QLatin1Char('\n')));
    TStrings text;
    text.Add(QStringLiteral("****** Mensagem Exibida ******"));
    text.Add(memo.Text());
    text.Add(QString());
    text.Add(QStringLiteral("****** Mensagem Técnica ******"));
    // The text as the exception carried it, which differs from the part above when the database
    // supplied a wording.
    text.Add(sMensagemTecnica);
    QGuiApplication::clipboard()->setText(text.Text());
}

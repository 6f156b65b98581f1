// The exception form: server-worded messages, the technical text on the clipboard, the accounting
// path with its inconsistency list, and what happens when the handler itself fails.
#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "library/GlobalVars.h"
#include "library/Library.h"
#include "library/U_Datamodule_Library.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/db/TQuery.h"
#include "platform/report/PrintDialog.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TGridFooter.h"
#include "tests/support/DemoDb.h"
#include "tests/support/Modal.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/SqlTrace.h"

#include <QClipboard>
#include <QDir>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Goes in through the application's own exception entry point without a C++ throw. The call
// returns once the modal form it opens has been closed, so a ModalAnswer has to be in place before
// it.
void raise(const QString &message)
{
    Application->HandleException(nullptr, std::make_exception_ptr(Exception(message)));
}

// The key doubles as the last digit of the date and of the document number: 2 gives 2024-03-02 and
// 000.123.452. Keep it between 1 and 9, since 10 would build the invalid date 2024-03-010.
void addPending(DemoDb &db, int chave, const QString &descricao)
{
    db.Exec(QStringLiteral("INSERT INTO talma_fis.inconsistencia_pendente VALUES (1, ?, ?, ?, ?, ?)"),
            {QStringLiteral("2024-03-0%1").arg(chave), chave, QStringLiteral("NF-e saída"),
             QStringLiteral("000.123.45%1").arg(chave), descricao});
}

int rows(DemoDb &db, const QString &table)
{
    // An SQL parameter cannot stand for a table name, so the name is concatenated; pass fixed
    // names here.
    return db.Scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

// A picture that is more than a flat fill: a drawn form.
bool drawn(const QImage &image)
{
    // Samples every third pixel in both directions and counts distinct colours. A flat fill yields
    // one and an empty image none, so both fall short of the nine needed.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size() > 8;
}

void saveScreenshot(const QImage &image, const QString &name)
{
    // TALMA_BINARY_DIR must be a macro that expands to a string literal, because it is joined to
    // the folder name at compile time.
    const QString dir = QStringLiteral(TALMA_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data supplies the
// rows for its namesake, and init and cleanup run around each row, not just once per test.
class TestErro : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void globalInstance();
    void messagePath_data();
    void messagePath();
    void missingWording_data();
    void missingWording();
    void closing_data();
    void closing();
    void clipboard_data();
    void clipboard();
    void accountingPath_data();
    void accountingPath();
    void emptyListShowsNothingAndResets();
    void recordingBlockFails();
    void wordingQueryFailsDirectly();
    void wordingQueryFailsInsideModalForm();
    void headerLines_data();
    void headerLines();
    void creationHandlerFailureKeepsForm();
    void gridCutsLongDescriptionReportPrintsItWhole();
    void screenshots();

private:
    // The library lives for the whole run, the database and trace for one row. Members are
    // destroyed in reverse order, so the trace would still go before the database it watches.
    std::unique_ptr<LoadedLibrary> m_library;
    std::unique_ptr<DemoDb> m_db;
    std::unique_ptr<SqlTrace> m_trace;
};

void TestErro::initTestCase() { m_library = std::make_unique<LoadedLibrary>(); }

void TestErro::cleanupTestCase()
{
    // The library's exit routine runs while the library is still loaded, because the next two
    // checks read its globals. They prove that the form is gone and that no handler is left
    // registered that could reach it.
    Library_LibExit();
    QVERIFY(!F_Erro);
    QVERIFY(!Application->HasExceptionHandler());
    m_library.reset();
}

void TestErro::init()
{
    // Each row gets a new database, so tests may drop tables or delete wordings freely. The
    // library is then pointed at that connection, and the trace is attached to the same one so
    // that it sees the library's statements.
    m_db = std::make_unique<DemoDb>();
    Library_DBSync(m_db->Handle());
    m_trace = std::make_unique<SqlTrace>(m_db->Db());
}

void TestErro::cleanup()
{
    // Reverse of init: the trace lets go of the connection first, then the library gives up its
    // handle, and the database is destroyed last. Otherwise the library would keep a handle to a
    // connection that no longer exists.
    m_trace.reset();
    DataModule_Library->Database1->SetHandle(nullptr);
    m_db.reset();
}

void TestErro::globalInstance()
{
    QVERIFY(F_Erro);
    QVERIFY(!F_Erro->isVisible());
    QVERIFY(Application->HasExceptionHandler());
    QVERIFY(Application->MainForm() != F_Erro);
    QCOMPARE(F_Erro->windowTitle(), QStringLiteral("Mensagem"));
    QVERIFY(F_Erro->windowFlags() & Qt::FramelessWindowHint);
    // These numbers fix the layout: the memo ends at x = 159 + 305 = 464, 15 pixels short of the
    // form's right edge, and the button starts at y = 169, 8 pixels below the memo's end at 161.
    QCOMPARE(F_Erro->size(), QSize(479, 208));
    QCOMPARE(F_Erro->Memo1->geometry(), QRect(159, 71, 305, 90));
    QCOMPARE(F_Erro->SpeedButton1->geometry(), QRect(270, 169, 100, 25));
    QCOMPARE(F_Erro->SpeedButton1->text(), QStringLiteral("&OK"));
    QVERIFY(F_Erro->Memo1->isReadOnly());
    QCOMPARE(F_Erro->Copiarinformaestcnicas1->text(), QStringLiteral("Copiar informações técnicas"));
    QCOMPARE(F_Erro->Fechar1->text(), QStringLiteral("Fechar"));
    // the menu names the shortcut "Enter"; both Enter keys close the message
    QCOMPARE(F_Erro->Fechar1->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Enter"));
    // Qt tells the keypad key (Key_Enter) from the main one (Key_Return). shortcut() returns the
    // first entry of the list, so the keypad key has to lead for the menu to read "Enter".
    QCOMPARE(F_Erro->Fechar1->shortcuts(),
             QList<QKeySequence>({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)}));
}

void TestErro::messagePath_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("shown");
    QTest::newRow("server error, two lines") << "ORA-00001: unique constraint (TALMA.PK_LOTE) violated"
                                             << "Registro já cadastrado.\nVerifique os dados informados.";
    // No ORA code here, yet the server still words it: the shown text is a prefix followed by the
    // raw message.
    QTest::newRow("conversion error, not from the database")
        << "'12,3x' is not a valid floating point value"
        << "Valor inválido: '12,3x' is not a valid floating point value";
    // The accounting marker is matched with case. In lower case it must take the ordinary message
    // path and get the general wording.
    QTest::newRow("accounting marker in lower case") << "falha ctb_online na nota 42"
                                                     << "Ocorreu um erro: falha ctb_online na nota 42";
}

void TestErro::messagePath()
{
    QFETCH(QString, raw);
    QFETCH(QString, shown);
    QString memo;
    bool modal = false;
    // Runs while the form is open, inside raise. The memo and the modal flag are read here because
    // the form is no longer modal once OK has been clicked.
    ModalAnswer ok([&](QWidget *) {
        memo = F_Erro->Memo1->toPlainText();
        modal = F_Erro->isModal();
        F_Erro->SpeedButton1->click();
    });
    raise(raw);
    QCOMPARE(ok.Answered(), QStringList{"F_Erro"});
    QVERIFY(modal);
    QCOMPARE(memo, shown);
    QCOMPARE(F_Erro->MensagemTecnica(), raw);
    QVERIFY(!F_Erro->isVisible());
    // IndexOf gives -1 when nothing matches. Finding the wording call but no grava_inconsistencia
    // shows that the ordinary path was taken and the accounting one was not entered.
    QVERIFY(m_trace->IndexOf(QStringLiteral("\"talma.pkg_erro.mensagem_erro\"(")) >= 0);
    QCOMPARE(m_trace->IndexOf(QStringLiteral("grava_inconsistencia")), -1);
}

// A server without a wording for the message: the form shows the message itself, never an empty box.
void TestErro::missingWording_data()
{
    QTest::addColumn<QString>("setup");
    // The two rows reach a missing wording by different routes, one as null and one as an empty
    // text, and both must fall back to the raw message.
    QTest::newRow("null wording") << "DELETE FROM talma.erro_mensagem WHERE padrao = ''";
    QTest::newRow("empty wording (null on Oracle)") << "INSERT INTO talma.erro_mensagem VALUES (5, 'ORA-00054', '')";
}

void TestErro::missingWording()
{
    QFETCH(QString, setup);
    m_db->Exec(setup);
    const QString raw = QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified");
    QString memo;
    ModalAnswer ok([&](QWidget *) {
        memo = F_Erro->Memo1->toPlainText();
        F_Erro->Copiarinformaestcnicas1->trigger();
        F_Erro->SpeedButton1->click();
    });
    raise(raw);
    QCOMPARE(ok.Answered(), QStringList{"F_Erro"});
    QCOMPARE(memo, raw);
    QCOMPARE(F_Erro->MensagemTecnica(), raw);
    // With no wording, both sections carry the same raw text. The headings and CRLF line breaks
    // stay as they are for a worded message.
    QCOMPARE(QGuiApplication::clipboard()->text(), "****** Mensagem Exibida ******\r\n" + raw +
                                                       "\r\n\r\n\r\n"
                                                       "****** Mensagem Técnica ******\r\n" +
                                                       raw + "\r\n");
}

void TestErro::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK button") << "ok";
    QTest::newRow("Enter in the message") << "enter";
    QTest::newRow("Fechar in the message's menu") << "menu";
}

void TestErro::closing()
{
    QFETCH(QString, how);
    ModalAnswer answer([&](QWidget *) {
        if (how == "ok")
            F_Erro->SpeedButton1->click();
        else if (how == "enter") {
            // If the window never becomes active the shortcut cannot fire, so the form is closed
            // directly to end the modal loop and let raise return.
            if (!QTest::qWaitForWindowActive(F_Erro)) // shortcuts act in the active window
                F_Erro->close();
            // The key goes to the memo, not the button, to prove that the menu action's shortcut
            // works while the user is in the message text.
            QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
        } else
            F_Erro->Fechar1->trigger();
    });
    raise(QStringLiteral("ORA-02292: integrity constraint violated - child record found"));
    QCOMPARE(answer.Answered(), QStringList{"F_Erro"});
    QVERIFY(!F_Erro->isVisible());
    // All three ways of closing must leave the same modal result.
    QCOMPARE(F_Erro->result(), int(mrOk));
}

void TestErro::clipboard_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("text");
    QTest::newRow("one line")
        << "ORA-01017: invalid username/password; logon denied"
        << "****** Mensagem Exibida ******\r\nUsuário ou senha inválidos.\r\n\r\n\r\n"
           "****** Mensagem Técnica ******\r\nORA-01017: invalid username/password; logon denied\r\n";
    // The wording holds a bare line feed between its two lines; on the clipboard it must have
    // become CRLF.
    QTest::newRow("several lines keep their breaks")
        << "ORA-00001: unique constraint (TALMA.PK_LOTE) violated"
        << "****** Mensagem Exibida ******\r\nRegistro já cadastrado.\r\nVerifique os dados informados.\r\n\r\n\r\n"
           "****** Mensagem Técnica ******\r\nORA-00001: unique constraint (TALMA.PK_LOTE) violated\r\n";
}

void TestErro::clipboard()
{
    QFETCH(QString, raw);
    QFETCH(QString, text);
    // A known text is placed first, so that a copy that did nothing cannot pass on what an earlier
    // row left behind.
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    ModalAnswer copyThenClose([](QWidget *) {
        F_Erro->Copiarinformaestcnicas1->trigger();
        F_Erro->SpeedButton1->click();
    });
    raise(raw);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void TestErro::accountingPath_data()
{
    QTest::addColumn<QString>("raw");
    QTest::newRow("marker alone") << "CTB_ONLINE";
    // The marker counts anywhere in the message, not just when it is the whole text.
    QTest::newRow("marker in the middle") << "ORA-20001: CTB_ONLINE - falha ao contabilizar a nota 123";
}

void TestErro::accountingPath()
{
    QFETCH(QString, raw);
    // Key 2 is inserted before key 1 on purpose. Its date is one day later, so finding key 1 in
    // the first grid row proves the sorting and not the insertion order.
    addPending(*m_db, 2, QStringLiteral("Conta contábil não encontrada para o CFOP 5101"));
    addPending(*m_db, 1, QStringLiteral("Período contábil fechado"));
    // Kept for comparison: the accounting path must not overwrite the technical text held from the
    // last ordinary message.
    const QString technical = F_Erro->MensagemTecnica();
    // A QPointer turns null by itself when the form is destroyed, which lets the end of the test
    // check its release without touching freed memory.
    QPointer<TF_ProcessarContabilizacaoInconsistencia> form;
    int gridRows = 0;
    QString footer;
    QString firstKey;
    ModalAnswer answer([&](QWidget *modal) {
        form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(modal);
        if (!form)
            return;
        TDBGrid *grid = form->cxGrid1DBTableView1;
        gridRows = grid->QueryModel()->rowCount();
        footer = form->cxGrid1Footer->Text(0);
        firstKey = grid->QueryModel()->index(0, 2).data().toString();
        form->B_Sair->click();
    });
    raise(raw);
    QCOMPARE(answer.Answered(), QStringList{"F_ProcessarContabilizacaoInconsistencia"});
    QCOMPARE(gridRows, 2);
    QCOMPARE(footer, QStringLiteral("Total:2"));
    QCOMPARE(firstKey, QStringLiteral("1")); // ordered by date
    // recorded, listed, then reset, in that order
    const int recorded = m_trace->IndexOf(QStringLiteral("grava_inconsistencia"));
    const int listed = m_trace->IndexOf(QStringLiteral("substr(i.descricao_erro, 1, 250)"), recorded);
    const int reset = m_trace->IndexOf(QStringLiteral("zera_inconsistencia"), listed);
    const int deleted = m_trace->IndexOf(QStringLiteral("DELETE FROM TALMA_FIS.INCONSISTENCIA_CONTABILIZACAO"), reset);
    QVERIFY(recorded >= 0 && listed > recorded && reset > listed && deleted > reset);
    // Both tables must end up empty, or the next accounting failure would list the same entries
    // again.
    QCOMPARE(rows(*m_db, QStringLiteral("talma_fis.inconsistencia_contabilizacao")), 0);
    QCOMPARE(rows(*m_db, QStringLiteral("talma_fis.inconsistencia_pendente")), 0);
    QCOMPARE(F_Erro->MensagemTecnica(), technical);
    QCOMPARE(m_trace->IndexOf(QStringLiteral("mensagem_erro")), -1);
    // released by the exception form, destroyed once pending events are processed
    QVERIFY(!F_ProcessarContabilizacaoInconsistencia);
    // Deferred deletions normally wait for an event loop. Sending them explicitly destroys the
    // form now, so the pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form.isNull());
}

void TestErro::emptyListShowsNothingAndResets()
{
    // No form is expected. Should one appear, it is closed so that the test fails on the
    // comparison below instead of waiting in a modal loop.
    ModalAnswer answer([](QWidget *modal) { modal->close(); });
    raise(QStringLiteral("CTB_ONLINE"));
    QCOMPARE(answer.Answered(), QStringList());
    // The list is still queried and the reset still runs; an empty result suppresses just the
    // form.
    QVERIFY(m_trace->IndexOf(QStringLiteral("substr(i.descricao_erro, 1, 250)")) >= 0);
    QVERIFY(m_trace->IndexOf(QStringLiteral("zera_inconsistencia")) >= 0);
    QVERIFY(m_trace->IndexOf(QStringLiteral("DELETE FROM TALMA_FIS.INCONSISTENCIA_CONTABILIZACAO")) >= 0);
}

void TestErro::recordingBlockFails()
{
    // This leftover row shows whether the reset ran: it survives if the failure stops the path
    // before the delete.
    m_db->Exec(QStringLiteral("INSERT INTO talma_fis.inconsistencia_contabilizacao (chave) VALUES (9)"));
    // Without the pending table the recording call fails, which is the first database step of the
    // accounting path.
    m_db->Exec(QStringLiteral("DROP TABLE talma_fis.inconsistencia_pendente"));
    const int owned = Application->OwnedCount();
    ModalAnswer answer([](QWidget *modal) { modal->close(); });
    // Translate is called directly so that the database error reaches the test, without passing
    // through the application's handler. The owned count afterwards shows that no form was left
    // behind.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, F_Erro->Translate(nullptr, Exception(QStringLiteral("CTB_ONLINE"))));
    QCOMPARE(answer.Answered(), QStringList());
    QCOMPARE(Application->OwnedCount(), owned);
    QCOMPARE(m_trace->IndexOf(QStringLiteral("zera_inconsistencia")), -1);
    QCOMPARE(rows(*m_db, QStringLiteral("talma_fis.inconsistencia_contabilizacao")), 1);
}

void TestErro::wordingQueryFailsDirectly()
{
    // A marker text: finding it unchanged shows that the memo is not touched until the wording has
    // been fetched.
    F_Erro->Memo1->setPlainText(QStringLiteral("anterior"));
    m_db->Db().close(); // the connection is lost
    ModalAnswer answer([](QWidget *modal) { modal->close(); });
    QVERIFY_THROWS_EXCEPTION(
        EDatabaseError,
        F_Erro->Translate(nullptr, Exception(QStringLiteral("ORA-03113: end-of-file on communication channel"))));
    QCOMPARE(answer.Answered(), QStringList());
    QVERIFY(!F_Erro->isVisible());
    QCOMPARE(F_Erro->Memo1->toPlainText(), QStringLiteral("anterior"));
}

void TestErro::wordingQueryFailsInsideModalForm()
{
    auto *form = Application->CreateForm<TF_Single_Form5>();
    // The click handler loses the connection and then throws. The application passes that
    // exception to the exception form, whose wording query now fails too, so there are two errors
    // in play.
    form->OnClick(form->B_Sair, [this] {
        m_db->Db().close();
        throw Exception(QStringLiteral("ORA-03113: end-of-file on communication channel"));
    });
    ModalAnswer answer([form](QWidget *modal) {
        if (modal == form)
            form->B_Sair->click();
    });
    // the handler's own failure ends the form's modal loop and reaches whoever ran it
    const int result = form->ShowModal();
    QCOMPARE(result, int(mrCancel));
    QCOMPARE(answer.Answered(), QStringList{"F_Single_Form5"});
    // The second error is held as pending while the modal loop unwinds. Rethrowing it gives an
    // EDatabaseError, not the plain Exception thrown by the button, so it is the handler's own
    // failure that comes out.
    QVERIFY(Application->HasPending());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, Application->RethrowPending());
    QVERIFY(!F_Erro->isVisible());
    delete form;
}

void TestErro::headerLines_data()
{
    QTest::addColumn<QVariant>("company");
    QTest::addColumn<QString>("name");
    QTest::newRow("no current company") << QVariant() << "<Todas>";
    QTest::newRow("current company") << QVariant(1) << "FRIGORíFICO BOI DOURADO LTDA";
}

void TestErro::headerLines()
{
    QFETCH(QVariant, company);
    QFETCH(QString, name);
    // The company must be set before the form is created, because the header lines are filled
    // during creation; the form is never shown here.
    if (!company.isNull())
        m_db->Exec(QStringLiteral("SELECT \"talma.pkg_talma.set_empresa\"(?)"), {company});
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> form(
        Application->CreateForm<TF_ProcessarContabilizacaoInconsistencia>());
    QCOMPARE(form->sEmpresaContabil, name);
    // Today's date comes from the server, not the local clock, and serves as both ends of the
    // period.
    const QString today = DateTime::FromDays(GetDataHoraServidor()).date().toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(form->sPeriodoContabil, today + QStringLiteral(" a ") + today);
    QVERIFY(FormCriado);
}

void TestErro::creationHandlerFailureKeepsForm()
{
    // A current company is chosen first so that the header has a name to look up; dropping the
    // table then makes that lookup fail. With no company the header would just read "<Todas>".
    m_db->Exec(QStringLiteral("SELECT \"talma.pkg_talma.set_empresa\"(1)"));
    m_db->Exec(QStringLiteral("DROP TABLE talma_fis.empresa"));
    QString technical;
    ModalAnswer ok([&](QWidget *) {
        technical = F_Erro->MensagemTecnica();
        F_Erro->SpeedButton1->click();
    });
    // The error is shown and answered during creation, and CreateForm still returns the form.
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> form(
        Application->CreateForm<TF_ProcessarContabilizacaoInconsistencia>());
    QCOMPARE(ok.Answered(), QStringList{"F_Erro"});
    QVERIFY2(technical.contains(QStringLiteral("empresa"), Qt::CaseInsensitive), qPrintable(technical));
    // The list query is open although both header lines are empty: a failed header costs the
    // captions, not the list.
    QVERIFY(form->Q_Inconsistencia->Active());
    QCOMPARE(form->sEmpresaContabil, QString());
    QCOMPARE(form->sPeriodoContabil, QString());
}

void TestErro::gridCutsLongDescriptionReportPrintsItWhole()
{
    // 300 characters of numbered words, so that every part of the text can be found in the print
    QString descricao;
    // Each word takes nine characters with its space, so the loop stops after 34 words, at 306
    // characters.
    for (int i = 1; descricao.size() < 300; ++i)
        descricao += QStringLiteral("termo%1 ").arg(i, 3, 10, QLatin1Char('0'));
    // The first 296 characters end exactly after "termo033" (32 x 9 + 8), so adding " fim" gives
    // 300 without splitting a word. The final "fim" proves that the end of the text was printed.
    descricao = descricao.left(296) + QStringLiteral(" fim");
    QCOMPARE(descricao.size(), 300);
    addPending(*m_db, 1, descricao);
    // Records the pending entry directly, so the list can be filled without raising an accounting
    // error.
    m_db->Exec(QStringLiteral("SELECT \"talma_fis.pkg_inconsistencia_contabil.grava_inconsistencia\"()"));
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> form(
        Application->CreateForm<TF_ProcessarContabilizacaoInconsistencia>());
    TDBGrid *grid = form->cxGrid1DBTableView1;
    const int shownColumn = grid->ColumnByField(QStringLiteral("DESCRICAO"))->Index();
    // The cut at 250 falls inside word 28: 27 words take 243 characters, and the remaining seven
    // leave "termo02" at the end of the cell.
    QCOMPARE(grid->QueryModel()->index(0, shownColumn).data().toString(), descricao.left(250));
    QCOMPARE(grid->QueryModel()->index(0, grid->ColumnByField(QStringLiteral("DATA"))->Index()).data().toString(),
             QStringLiteral("01/03/2024"));

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("inconsistencias.pdf"));
    // Takes the place of the print dialog: it redirects the printer to a PDF file and returns
    // true, as if the user had accepted.
    PrintDialog::SetHandler([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    form->B_Imprime->click();
    // The handler captures local variables by reference, so it must be removed before this
    // function returns.
    PrintDialog::SetHandler({});
    QCOMPARE(PdfTools::PageCount(pdf), 1);
    QStringList words;
    QSet<int> descriptionLines;
    for (const PdfTools::Word &w : PdfTools::Words(pdf)) {
        words << w.text;
        if (w.text.startsWith(QLatin1String("termo")) || w.text == QLatin1String("fim")) {
            // The description column starts at 114.3 and is 85.5 wide, so each of its words must
            // end by 199.8; the left edge has a tolerance of 0.1.
            QVERIFY2(w.box.left() >= 114.2 && w.box.right() <= 114.3 + 85.5, qPrintable(w.text));
            // The top edge in rounded tenths identifies a printed line, so words on the same line
            // add a single entry to the set.
            descriptionLines.insert(qRound(w.box.top() * 10));
        }
    }
    // Joining the words with single spaces removes the line wraps, and simplified() does the same
    // to the source text, so the two can be compared whole.
    const QString printed = words.join(QLatin1Char(' '));
    QVERIFY2(printed.contains(descricao.simplified()), qPrintable(printed));
    QVERIFY(descriptionLines.size() > 1); // wrapped over several lines
    for (const QString &expected :
         {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa: <Todas>"),
          QStringLiteral("Período: ") + form->sPeriodoContabil, QStringLiteral("01/03/2024"),
          QStringLiteral("NF-e saída"), QStringLiteral("Emissão:"), QStringLiteral("Pag.: 1")})
        QVERIFY2(printed.contains(expected), qPrintable(expected));
}

void TestErro::screenshots()
{
    // Both entries wait in the pending table while the first, ordinary message is shown; the
    // second raise records and lists them.
    addPending(*m_db, 1, QStringLiteral("Conta contábil não encontrada para o CFOP 5101"));
    addPending(*m_db, 2, QStringLiteral("Centro de custo inativo: 'Desossa'"));
    QImage message;
    QImage list;
    QSize room; // the screen's available area less the window's frame
    ModalAnswer grab([&](QWidget *modal) {
        if (modal == F_Erro) {
            message = F_Erro->grab().toImage();
            F_Erro->SpeedButton1->click();
        } else if (auto *form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(modal)) {
            list = form->grab().toImage();
            // Measured while the form is on screen, since the frame's size is the difference
            // between the outer and inner sizes of a shown window.
            room = form->screen()->availableGeometry().size() - (form->frameGeometry().size() - form->size());
            form->B_Sair->click();
        }
    });
    raise(QStringLiteral("ORA-00001: unique constraint (TALMA.PK_LOTE) violated"));
    raise(QStringLiteral("CTB_ONLINE"));
    QCOMPARE(message.size(), QSize(479, 208));
    QVERIFY(drawn(message));
    // 885 x 560, smaller only as much as a smaller screen asks (the frame was estimated before it showed)
    const QSize wanted = QSize(885, 560).boundedTo(room);
    QVERIFY2(room.expandedTo(list.size()) == room && list.width() >= wanted.width() - 16 &&
                 list.height() >= wanted.height() - 32 && list.width() <= 885 && list.height() <= 560,
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(list.width())
                            .arg(list.height())
                            .arg(room.width())
                            .arg(room.height())));
    QVERIFY(drawn(list));
    saveScreenshot(message, QStringLiteral("F_Erro"));
    saveScreenshot(list, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
}

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TestErro)
#include "test_erro.moc"

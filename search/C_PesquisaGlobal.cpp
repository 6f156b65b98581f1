/*
 * Runs a query prepared by the caller, lets the user narrow it by a typed text and hands back the
 * accepted row. The caller sets the query text, ResultField and WordSearch before Open; FormShow
 * then settles the statement and runs the first listing. Each search binds a new pattern to the
 * same statement through bindPattern and reopens it. Open copies the accepted row into Results
 * before the query closes, which is where GetResults reads it afterwards.
 */
#include "search/C_PesquisaGlobal.h"

#include "platform/Exceptions.h"
#include "platform/db/TQuery.h"
#include "platform/ui/GrowToText.h"
#include "platform/ui/TDBGrid.h"
#include "search/OptionalCondition.h"
#include "search/SearchText.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

namespace {

QRadioButton *radio(QWidget *parent, const QString &name, const QString &caption, const QString &hint, int left)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    QFont f(QStringLiteral("Times New Roman"), 8);
    f.setItalic(true);
    r->setFont(f);
    // stored, not shown: the form does not enable hints
    r->setStatusTip(hint);
    r->setGeometry(left, 6, 100, 17);
    return r;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : TF_PesquisaBase(parent), Label1(new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1)),
      RadioButton1(radio(Panel1, QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"),
                         QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"), 110)),
      RadioButton2(radio(Panel1, QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"),
                         QStringLiteral("Considera o início do campo para executar a pesquisa"), 205)),
      RadioButton3(radio(Panel1, QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"),
                         QStringLiteral("Considera o final do campo para executar a pesquisa"), 305))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    resize(426, 336);
    AlignLayout()->SetSize(Panel1, 62);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 6, 100, 17);
    RadioButton1->setChecked(true);
    GrowToText::Row({Label1, RadioButton1, RadioButton2, RadioButton3});
    Word_Search->setGeometry(8, 32, 311, 21);
    // This text lasts only until the dialog is shown, when FormShow clears the edit.
    Word_Search->setText(QStringLiteral("%"));
    B_Pesquisa->move(326, 29);

    // the grid's menu; the search area's own menu searches on Enter
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt reports this position in viewport coordinates for a scroll area, so the viewport has to
    // map it.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
    // This Enter belongs to Panel1 and the one of OK1 to the grid, so the focus decides between
    // searching and accepting.
    Pesquisar2 =
        MenuItem(PopupMenu2, QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"), Qt::Key_Return, Panel1);
    OnClick(Pesquisar2, [this] { Pesquisar2Click(Pesquisar2); });
    DBGrid1->OnTitleClick = [this](TDBGridColumn *column) { OrdenaColuna(DBGrid1, column); };
}

QVariant TF_PesquisaGlobal::Open()
{
    // Closes the query on every way out, exceptions included, but only after the return value has
    // been read from it.
    const auto close = qScopeGuard([this] { Query->Close(); });
    if (ShowModal() != mrOk)
        return QVariant();
    // ResultField counts from 1 and Fields from 0: 2 reads Fields(1). It must be set before the
    // call, as its default of 0 names no column.
    const QVariant result = Query->Fields(ResultField - 1).Value();
    QVariantList row;
    for (int i = 0; i < Query->FieldCount(); ++i)
        row.append(Query->Fields(i).Value());
    Results = row;
    return result;
}

// Before a first accepted row Results is empty, so every index throws; a cancelled showing keeps
// the row accepted earlier.
QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    if (index < 1 || index > Results.size())
        throw Exception(tr("GetResults: index %1 is out of range (1 to %2)").arg(index).arg(Results.size()));
    return Results[index - 1];
}

// With "silva" typed, the three buttons give "%SILVA%", "SILVA%" and "%SILVA", in their order on
// the form.
QString TF_PesquisaGlobal::Pattern(const QString &text) const
{
    // in capitals as the server's Upper makes them, accented letters included
    const QString word = SearchText::Clean(text).toUpper();
    if (RadioButton2->isChecked())
        return word + QLatin1Char('%');
    if (RadioButton3->isChecked())
        return QLatin1Char('%') + word;
    return QLatin1Char('%') + word + QLatin1Char('%');
}

void TF_PesquisaGlobal::FormShow(QObject *)
{
    // Without a search area the statement need not have the WordSearch parameter, so F3 must not
    // start a search either.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        // the first listing has no text: every row, those whose compared column is null too, where
        // the statement lets each comparison be made optional; otherwise it runs as written and
        // the pattern of wildcards lists every row with a value
        const QString sql = Query->SQL().Text();
        const std::optional<QString> optional = OptionalCondition::Rewrite(sql, QStringLiteral("WordSearch"));
        m_optional = optional.has_value();
        // The text is written back only when the rewrite changed it; m_optional is true in both
        // cases, because it tells what the statement allows, not whether it was edited here.
        if (optional && *optional != sql)
            Query->SQL().SetText(*optional);
        bindPattern(QString());
    } else {
        Panel1->hide();
        DBGrid1->setFocus();
    }
    Query->Close();
    Query->Open();
}

// The null keeps the string type, so the parameter has a type even without a value.
void TF_PesquisaGlobal::bindPattern(const QString &text)
{
    TParam &param = Query->ParamByName(QStringLiteral("WordSearch"));
    if (m_optional && SearchText::Clean(text).isEmpty())
        param.SetValue(QVariant(QMetaType::fromType<QString>())); // no text: no condition
    else
        param.SetAsString(Pattern(text));
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject *)
{
    try {
        // The length is checked on the whole pattern, wildcards included, and before anything is
        // bound or closed: a refused text leaves the current listing as it was.
        SearchText::CheckLength(Pattern(Word_Search->text()));
    } catch (const SearchText::ERefused &e) {
        RefuseText(e.Message());
    }
    bindPattern(Word_Search->text());
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject *)
{
    B_Pesquisa->click();
    // With the focus in the grid, the next Enter accepts the current row instead of searching
    // again.
    DBGrid1->setFocus();
}

// The first dialog's title-click sort. It rewrites the whole query text: the part before the first
// "where" (or "order by"), the filter between them, and a new ORDER BY on the clicked column whose
// direction toggles; the direction comments are the toggle's memory.
#include "forms/Hourglass.h"
#include "forms/SqlClauses.h"
#include "forms/TDBGrid.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/db/TQuery.h"
#include "search/C_PesquisaGlobal.h"
#include "search/TextoPesquisa.h"

namespace {

// Copy of count characters from a 0-based start; nothing when count is not positive.
QString piece(const QString &text, qsizetype start, qsizetype count)
{
    return count > 0 ? text.mid(start, count) : QString();
}

} // namespace

void OrdenaColuna(TDBGrid *grid, TDBGridColumn *column)
{
    THourglass hourglass;
    TQuery *query = grid->DataSet();
    if (!query)
        return;
    // T as the lines joined, each ended by CR LF; positions W and O are 1-based, 0 when absent.
    // Parameter values survive the text change (the query keeps the values of names that remain).
    const QString T = query->SQL().Text();
    const QString lower = TextoPesquisa::LowerAsciiOnly(T);
    const qsizetype W = lower.indexOf(QLatin1String("where")) + 1;
    const qsizetype O = lower.indexOf(QLatin1String("order by")) + 1;
    const qsizetype end = T.size() - 2; // before the final line break

    const QString head = W > 0 ? T.left(W - 1) : O > 0 ? T.left(O - 1) : T;
    QString filter;
    if (W > 0) {
        const qsizetype start = W + 5; // past "where" and the one character after it
        filter = piece(T, start, (O > 0 ? O - 1 : end) - start);
    }
    const QString ordering = O > 0 ? piece(T, O + 8, end - (O + 8)) : QString(); // past "order by" and one

    QString text = head;
    if (!filter.isEmpty())
        text += QStringLiteral(" where ") + TextoPesquisa::Trim(filter);
    const QString name = SqlClauses::QuotedName(column->FieldName);
    const bool ascending = T.contains(QStringLiteral(" order by ") + name + QStringLiteral(" ASC /* ORDER ASC */"));
    if (ordering != name)
        text += QStringLiteral(" order by ") + name
              + (ascending ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */"));

    query->SQL().Assign({text});
    try {
        query->Close();
        query->Open();
    } catch (const std::exception &) {
        // the old text comes back, and the click ends without a further message
        Dialogs::MessageBox(grid->window(), QStringLiteral("Erro"), QStringLiteral("Erro no filtro!"), Dialogs::Icon::Error,
                            Dialogs::Ok);
        query->SQL().SetText(T);
        query->Close();
        query->Open();
        throw EAbort();
    }
}

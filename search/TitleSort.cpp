// The first dialog's title-click sort. It rewrites the whole query text: the part before the
// statement's own WHERE (or ORDER BY), the filter between them, and a new ORDER BY on the clicked
// column whose direction toggles; the direction comments are the toggle's memory. The clauses are
// found by the SQL tokenizer outside every parenthesis, so an inline view's own ORDER BY, or the
// letters "where" inside a name, never cut the text.
#include "forms/Hourglass.h"
#include "platform/Exceptions.h"
#include "platform/app/Dialogs.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"
#include "search/C_PesquisaGlobal.h"
#include "search/SearchText.h"

void OrdenaColuna(TDBGrid *grid, TDBGridColumn *column)
{
    THourglass hourglass;
    TQuery *query = grid->DataSet();
    if (!query)
        return;
    // T as the lines joined, each ended by CR LF. Parameter values survive the text change (the
    // query keeps the values of names that remain).
    const QString T = query->SQL().Text();
    const SqlClauses::TopLevelClauses c = SqlClauses::FindTopLevel(T);
    const qsizetype W = c.whereStart;
    const qsizetype O = c.orderByStart;

    const QString head = W >= 0 ? T.left(W) : O >= 0 ? T.left(O) : T;
    QString filter;
    if (W >= 0)
        filter = SearchText::Trim(T.mid(c.whereEnd, O > W ? O - c.whereEnd : -1));
    const QString ordering = O >= 0 ? SearchText::Trim(T.mid(c.orderByEnd)) : QString();

    QString text = head;
    if (!filter.isEmpty())
        text += QStringLiteral(" where ") + filter;
    const QString name = SqlClauses::QuotedName(column->FieldName);
    const bool ascending = T.contains(QStringLiteral(" order by ") + name + QStringLiteral(" ASC /* ORDER ASC */"));
    if (ordering != name)
        text += QStringLiteral(" order by ") + name +
                (ascending ? QStringLiteral(" DESC /* ORDER DESC */") : QStringLiteral(" ASC /* ORDER ASC */"));

    query->SQL().Assign({text});
    try {
        query->Close();
        query->Open();
    } catch (const std::exception &) {
        // the old text comes back, and the click ends without a further message
        Dialogs::MessageBox(grid->window(), QStringLiteral("Erro"), QStringLiteral("Erro no filtro!"),
                            Dialogs::Icon::Error, Dialogs::Ok);
        query->SQL().SetText(T);
        query->Close();
        query->Open();
        throw EAbort();
    }
}

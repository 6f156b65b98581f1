/*
 * Registers a trace callback on a connection's SQLite handle and keeps the statement texts in the
 * order they start. The object's address is given to SQLite, so the destructor unregisters it
 * while the connection is open.
 */
#include "tests/support/SqlTrace.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

SqlTrace::SqlTrace(QSqlDatabase &db) : m_db(db), m_handle(nullptr)
{
    const QVariant h = db.driver()->handle();
    // The variant holds the pointer itself; with another driver's handle m_handle stays null and
    // nothing is recorded.
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        m_handle = *static_cast<sqlite3 *const *>(h.constData());
    if (m_handle)
        sqlite3_trace_v2(static_cast<sqlite3 *>(m_handle), SQLITE_TRACE_STMT, &SqlTrace::callback, this);
}

SqlTrace::~SqlTrace()
{
    // a closed connection has taken its trace with it
    if (m_handle && m_db.isOpen())
        sqlite3_trace_v2(static_cast<sqlite3 *>(m_handle), 0, nullptr, nullptr);
}

int SqlTrace::callback(unsigned, void *self, void *, void *text)
{
    static_cast<SqlTrace *>(self)->m_statements.append(QString::fromUtf8(static_cast<const char *>(text)));
    return 0;
}

int SqlTrace::IndexOf(const QString &text, int from) const
{
    for (int i = qMax(0, from); i < m_statements.size(); ++i)
        if (m_statements[i].contains(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

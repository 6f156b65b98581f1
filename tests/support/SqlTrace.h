#pragma once
// Records every statement the stand-in server runs on one connection, nested ones included (test
// evidence of what reached the server, and in which order).
#include <QSqlDatabase>
#include <QStringList>

class SqlTrace {
public:
    explicit SqlTrace(QSqlDatabase &db);
    ~SqlTrace();
    SqlTrace(const SqlTrace &) = delete;
    SqlTrace &operator=(const SqlTrace &) = delete;

    const QStringList &Statements() const { return m_statements; }
    // Index of the first statement containing text at or after from; -1 when none.
    int IndexOf(const QString &text, int from = 0) const;
    void Clear() { m_statements.clear(); }

private:
    static int callback(unsigned type, void *self, void *statement, void *text);
    QSqlDatabase m_db;
    void *m_handle;
    QStringList m_statements;
};

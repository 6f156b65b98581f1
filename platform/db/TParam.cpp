/*
 * Looks parameters up without regard to case and rebuilds the list when the SQL changes.
 */
#include "platform/db/TParam.h"

#include "platform/Exceptions.h"

TParam *TParams::FindParam(const QString &name)
{
    for (TParam &p : m_items)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

TParam &TParams::ParamByName(const QString &name)
{
    if (TParam *p = FindParam(name))
        return *p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void TParams::Rebuild(const QStringList &namesInOrder)
{
    // Repeated names collapse into one: "id", "Name", "ID" give two parameters. Old entries are
    // copied before m_items is replaced, which invalidates pointers obtained from FindParam.
    QList<TParam> fresh;
    for (const QString &name : namesInOrder) {
        bool seen = false;
        for (const TParam &p : fresh)
            seen = seen || p.Name.compare(name, Qt::CaseInsensitive) == 0;
        if (seen)
            continue;
        TParam *old = FindParam(name);
        fresh.append(old ? *old : TParam(name));
    }
    m_items = fresh;
}

/*
 * Turns the registry's parameter entries into text lines, spelling their flag bits by name through
 * XSFlagNames so that lists can be compared as strings.
 */
#include "tests/support/SoapEntries.h"

#include "platform/soap/InvRegistry.h"

#include <utility>

QString XSFlagNames(TXSFlags flags)
{
    static const std::pair<TXSFlags, const char *> names[] = {{XSFlag::Optional, "Optional"},
                                                              {XSFlag::Unbounded, "Unbounded"},
                                                              {XSFlag::Nillable, "Nillable"},
                                                              {XSFlag::Unqualified, "Unqualified"},
                                                              {XSFlag::SchemaRef, "SchemaRef"}};
    QStringList spelled;
    // Named bits are struck from left as the loop goes, so what remains is unknown. Optional with
    // Nillable gives "Optional+Nillable"; an extra unnamed bit is appended as a decimal number.
    TXSFlags left = flags;
    for (const auto &[bit, name] : names) {
        if (flags & bit)
            spelled << QLatin1String(name);
        left &= TXSFlags(~bit);
    }
    if (left) // a bit without a name shows as a number rather than vanish
        spelled << QString::number(left);
    return spelled.isEmpty() ? QStringLiteral("none") : spelled.join(QLatin1Char('+'));
}

QStringList ParamEntryLines(const TInterfaceDef *intf, const QString &method)
{
    QStringList lines;
    // Lines keep the order in which the registry returns the entries, so a comparison also covers
    // their order.
    for (const TParamEntry *p : InvRegistry().ParamEntries(intf, method))
        lines << p->Name + '|' + p->Info + '|' + XSFlagNames(p->Flags);
    return lines;
}

/*
 * Writes the contents of the two SOAP registries as text lines and counts their entries. The
 * snapshot walks the invokable registry first (interfaces, actions, options, methods, parameters),
 * then the remotable one (classes, types, item names), keeping the order of each list. Both
 * functions read the same global registries, so a snapshot shows what has been registered up to
 * the call.
 */
#include "tests/support/SoapSnapshot.h"

#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"

namespace {

// Gives the kind as a number, then the class with its module or the type's name where set, as in
// "list of 4 Module.Name". The numbers come from the enum, so reordering its values changes the
// text.
QString typeText(const TTypeRef &t)
{
    QString text = QString::number(int(t.Kind));
    if (t.Class)
        text += QLatin1Char(' ') + t.Class->Module() + QLatin1Char('.') + t.Class->Name();
    if (t.Type)
        text += QLatin1Char(' ') + t.Type->Name;
    return t.List ? QStringLiteral("list of ") + text : text;
}

} // namespace

QStringList SoapRegistrySnapshot()
{
    QStringList lines;
    const TInvokableClassRegistry &inv = InvRegistry();
    for (const auto &e : inv.Interfaces()) {
        lines << QStringList{"interface", e.Interface->Module, e.Interface->Name, e.Namespace, e.WSDLEncoding}.join(
            '|');
        // Operations follow their interface as indented lines. Each parameter reads
        // name:type:mode, and an operation without a result ends in an empty field.
        for (const TOperationDef &op : e.Interface->Operations) {
            QStringList params;
            for (const TParamDef &p : op.Params)
                params << p.Name + ':' + typeText(p.Type) + ':' + QString::number(int(p.Mode));
            lines << "  op|" + op.Name + '|' + params.join(',') + '|' + (op.Result ? typeText(*op.Result) : QString());
        }
    }
    for (const auto &e : inv.DefaultActions())
        lines << "action|" + e.Interface->Name + '|' + e.Action;
    for (const auto &e : inv.InvokeOptionEntries())
        lines << "options|" + e.Interface->Name + '|' + QString::number(e.Options);
    for (const auto &e : inv.Methods())
        lines << QStringList{"method", e.Interface->Name,
                             e.Name,   e.ExternalName,
                             e.Info,   QString::number(e.ResultFlags)}
                     .join('|');
    for (const auto &e : inv.Params())
        lines << QStringList{"param", e.Interface->Name,       e.Method, e.Name, e.ExternalName,
                             e.Info,  QString::number(e.Flags)}
                     .join('|');
    const TRemotableClassRegistry &rem = RemClassRegistry();
    for (const auto &e : rem.Classes()) {
        // The last field names the base class and is empty for a class without one, so a change of
        // parent shows here.
        lines << QStringList{"class",
                             e.Class->Module(),
                             e.Name,
                             e.Namespace,
                             e.ExternalName,
                             QString::number(e.Scalar),
                             QString::number(int(e.MultiRef)),
                             e.Class->Base() ? e.Class->Base()->Name() : QString()}
                     .join('|');
        // Fields are indented beneath their class, like operations beneath an interface.
        for (const TFieldDef &f : e.Class->OwnFields())
            lines << "  field|" + f.Name + '|' + typeText(f.Type) + '|' + QString::number(f.Flags) + '|' + f.ItemName;
    }
    for (const auto &e : rem.Types())
        lines << QStringList{"type",
                             e.Type->Module,
                             e.Name,
                             e.Namespace,
                             e.ExternalName,
                             QString::number(int(e.Type->Kind)),
                             e.Type->Values.join(','),
                             typeText(e.Type->Item)}
                     .join('|');
    for (const auto &e : rem.ExternalProps())
        lines << "prop|" + e.Class->Module() + '.' + e.Class->Name() + '|' + e.Property + '|' + e.Options;
    return lines;
}

int SoapRegistrationCount()
{
    const TInvokableClassRegistry &inv = InvRegistry();
    const TRemotableClassRegistry &rem = RemClassRegistry();
    // Operations and fields have lines in the snapshot but are not counted here: an interface with
    // three operations takes four lines yet adds one. The count therefore need not equal the
    // number of snapshot lines.
    return int(inv.Interfaces().size() + inv.DefaultActions().size() + inv.InvokeOptionEntries().size() +
               inv.Methods().size() + inv.Params().size() + rem.Classes().size() + rem.Types().size() +
               rem.ExternalProps().size());
}

#pragma once
// The namespaces every .NET service description uses; their values are fixed by the framework.
#include <QString>

namespace DotNet {
// What a service carries when its authors set no namespace of their own.
inline QString DefaultServiceNamespace() { return QStringLiteral("http://tempuri.org/"); }
// The data-contract serializer's namespace of a CLR namespace.
inline QString DataContractNamespace(const QString &clrNamespace)
{
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") + clrNamespace;
}
// Lists of plain values (ArrayOfstring, ArrayOfint, ArrayOfanyType).
inline QString SerializationArraysNamespace()
{
    return QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
}
// Byte streams (StreamBody).
inline QString MessageNamespace() { return QStringLiteral("http://schemas.microsoft.com/Message"); }
} // namespace DotNet

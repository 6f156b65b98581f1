#pragma once
// Every entry of the SOAP registry as one line of text, in registration order, for comparing two loads.
#include <QStringList>

QStringList SoapRegistrySnapshot();

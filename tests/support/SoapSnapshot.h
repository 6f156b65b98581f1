#pragma once
// Every entry of the SOAP registry as one line of text, in registration order, for comparing two loads;
// and how many entries there are (interfaces, actions, options, methods, parameters, classes, types
// and item names), for the tests' and the bench's counts.
#include <QStringList>

QStringList SoapRegistrySnapshot();
int SoapRegistrationCount();

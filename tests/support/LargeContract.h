#pragma once
// A contract module "Grande" of plain records R0, R1, … in urn:grande, each deriving from the one before and
// holding fieldsEach text fields named F<record>_<n>: one record of many fields, or a long chain of bases.
#include <QByteArray>

QByteArray LargeContract(int records, int fieldsEach);

/*
 * Writes the text of a contract module of any size, records first and then one class line for each
 * record.
 */
#include "tests/support/LargeContract.h"

QByteArray LargeContract(int records, int fieldsEach)
{
    QByteArray text = "module Grande plain\nnamespace urn:grande\n";
    for (int r = 0; r < records; ++r) {
        // R0 has no base; with two records the second line reads "record R1 : R0".
        text += "record R" + QByteArray::number(r) + (r > 0 ? " : R" + QByteArray::number(r - 1) : QByteArray()) + '\n';
        for (int i = 0; i < fieldsEach; ++i)
            text += "  F" + QByteArray::number(r) + '_' + QByteArray::number(i) + " string optional\n";
    }
    for (int r = 0; r < records; ++r)
        text += "class R" + QByteArray::number(r) + " R" + QByteArray::number(r) + '\n';
    return text;
}

#pragma once
// Hostile report archives made from a good one: truncated at every block and through the file, bytes
// flipped in the file and inside each record, counts and lengths made huge, blocks swapped, item
// fields at the integer limits, font descriptions out of bounds, deflate bombs, then as many random
// mixes of these as asked for. Every mutant carries a good checksum (anyone can compute one), so the
// reader's own checks meet it. The same archive, seed and count give the same mutants.
#include <QByteArray>
#include <QList>
#include <QString>

namespace ArchiveMutants {

struct Mutant {
    QString name; // what was changed, to name a failure
    QByteArray bytes;
};

// The structural mutants of an archive of format 2, then `random` mixes drawn from `seed`.
QList<Mutant> Generate(const QByteArray &archive, quint64 seed, int random);

} // namespace ArchiveMutants

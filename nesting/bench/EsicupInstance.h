// Reader of strip-packing instances in the ESICUP XML format: the board's
// height is the strip width, and every unit of a lot piece's quantity becomes
// one input piece of the local nester, its outline the start points of the
// polygon's segments as given. Nfps, ifps and solutions are skipped.
#pragma once

#include "nesting/nester/SimpleNestData.h"

#include <QString>

class QIODevice;

namespace VynSystem {
namespace VynNester {

struct EsicupInstance {
    QString name;
    double width = 0; // the board's extent in y
    QListEx<SimpleInPiece> pieces;
};

// False with a message naming what was wrong and where; instance is then untouched.
bool readEsicupInstance(QIODevice& device, EsicupInstance& instance, QString& error);
bool readEsicupInstance(const QString& fileName, EsicupInstance& instance, QString& error);

// The pieces count times over, ids renumbered from 0.
QListEx<SimpleInPiece> repeatedPieces(const QListEx<SimpleInPiece>& pieces, int count);

} // namespace VynNester
} // namespace VynSystem

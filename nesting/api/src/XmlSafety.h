// A fast look at outside XML before the DOM parser expands it: entity
// declarations (nested expansions grow without bound) and runaway nesting are refused.
#pragma once

#include <QByteArray>
#include <QString>

namespace VynSystem {
namespace JobDocument {

// Deeper documents are refused: the DOM's own walks recurse per level.
constexpr int kMaxElementDepth = 256;

// Empty when the bytes may be handed to the DOM parser, else why not.
QString xmlRefusalReason(const QByteArray& data);

} // namespace JobDocument
} // namespace VynSystem

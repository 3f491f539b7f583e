// The document and piece types that the GUI framework passes around without
// linking the model: documents and pieces travel as shared pointers, and change
// notices as an open enumeration whose further values belong to the applications.
#pragma once

#include "core/QListEx.h"

#include <QMetaType>

#include <boost/shared_ptr.hpp>

namespace VynSystem {

class Document;
class AbstractPiece;

using DocumentPtr = boost::shared_ptr<Document>;

// Kinds of document state change. The framework relies on the named values only;
// the applications emit others of their own.
enum DocumentStateChange : int {
    SelectionChanged = 0,
    // Windows ignore it: nothing they show depends on it.
    ContentChangedQuietly = 1,
    ModifiedChanged = 3,
};

} // namespace VynSystem

Q_DECLARE_METATYPE(VynSystem::DocumentPtr)
Q_DECLARE_METATYPE(boost::shared_ptr<VynSystem::AbstractPiece>)
Q_DECLARE_METATYPE(VynSystem::QListEx<boost::shared_ptr<VynSystem::AbstractPiece>>)
Q_DECLARE_METATYPE(VynSystem::DocumentStateChange)

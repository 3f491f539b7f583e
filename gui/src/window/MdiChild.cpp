// Defaults of the document window base.
#include "gui/MdiChild.h"

#include "core/VynErrors.h"

namespace VynSystem {

MdiChild::MdiChild(QWidget* parent)
    : QWidget(parent)
{
}

MdiChild::~MdiChild() = default;

DocumentPtr MdiChild::document()
{
    return DocumentPtr();
}

void MdiChild::setDocument(DocumentPtr) {}

DocumentView* MdiChild::documentView()
{
    return nullptr;
}

bool MdiChild::customStateA()
{
    return false;
}

bool MdiChild::hasSelection()
{
    return false;
}

bool MdiChild::customStateB()
{
    return false;
}

bool MdiChild::customStateC()
{
    return false;
}

bool MdiChild::documentModified() const
{
    return m_modified;
}

bool MdiChild::actionFlag(unsigned short) const
{
    return false;
}

void MdiChild::setDocumentModified(bool s)
{
    m_modified = s;
    emit stateChanged(ModifiedChanged);
}

QString MdiChild::documentId() const
{
    VYN_INVALID_OPERATION();
}

QRectF MdiChild::getViewVisibleRect(unsigned int)
{
    return QRectF();
}

bool MdiChild::toolEnabled() const
{
    VYN_INVALID_OPERATION();
}

bool MdiChild::saveAndCloseDocument()
{
    return false;
}

void MdiChild::removeAutoSaveCopies() {}

} // namespace VynSystem

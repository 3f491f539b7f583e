// Defaults of the document window base.
#include "gui/MdiChild.h"

#include "core/VynErrors.h"

namespace VynSystem {

MdiChild::MdiChild(QWidget* parent)
    : QWidget(parent)
{
}

MdiChild::~MdiChild() = default;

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

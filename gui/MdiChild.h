// The framework's document window base. Every document window class overrides
// documentId and toolEnabled; the other operations default to doing nothing.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QRectF>
#include <QString>
#include <QWidget>

namespace VynSystem {

class VYNGUI_EXPORT MdiChild : public QWidget {
    Q_OBJECT
public:
    ~MdiChild() override;

    // Throws AssertionError "Invalid Operation" unless overridden.
    virtual QString documentId() const;
    // The visible part of view `viewIndex`; the base has no view and gives the null rectangle.
    virtual QRectF getViewVisibleRect(unsigned int viewIndex);
    // Throws AssertionError "Invalid Operation" unless overridden.
    virtual bool toolEnabled() const;
    virtual bool saveAndCloseDocument();
    virtual void removeAutoSaveCopies();

protected:
    explicit MdiChild(QWidget* parent = nullptr);
};

} // namespace VynSystem

// The framework's document window base. Every document window class overrides
// documentId and toolEnabled; the other operations default to doing nothing.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/DocumentTypes.h"

#include <QRectF>
#include <QString>
#include <QWidget>

namespace VynSystem {

class DocumentView;

class VYNGUI_EXPORT MdiChild : public QWidget {
    Q_OBJECT
public:
    ~MdiChild() override;

    // The document shown; the base shows none.
    virtual DocumentPtr document();
    virtual void setDocument(DocumentPtr document);

    // Throws AssertionError "Invalid Operation" unless overridden.
    virtual QString documentId() const;
    // The view of the document; the base has none.
    virtual DocumentView* documentView();
    // The visible part of view `viewIndex`; the base has no view and gives the null rectangle.
    virtual QRectF getViewVisibleRect(unsigned int viewIndex);
    // Throws AssertionError "Invalid Operation" unless overridden.
    virtual bool customStateA();
    virtual bool hasSelection();
    virtual bool toolEnabled() const;
    virtual bool customStateB();
    // Whether the window allows the standby of its document's device.
    virtual bool customStateC();
    virtual bool saveAndCloseDocument();
    virtual void removeAutoSaveCopies();

    virtual bool documentModified() const;
    // Whether the action of id `action` may run; the base allows none.
    virtual bool actionFlag(unsigned short action) const;

signals:
    void docTitleChanged(const QString& title);
    void stateChanged(VynSystem::DocumentStateChange change);

public slots:
    // Announces ModifiedChanged on every call, also when the flag keeps its value.
    void setDocumentModified(bool s);

protected:
    explicit MdiChild(QWidget* parent = nullptr);

private:
    bool m_modified = false;
};

} // namespace VynSystem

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

    // The document's title; empty: the window announces no title.
    virtual QString documentTitle();
    virtual bool documentModified() const;
    // Closes without asking about unsaved changes.
    virtual void forceClose();
    // Whether the action of id `action` may run; the base allows none.
    virtual bool actionFlag(unsigned short action) const;

signals:
    void docTitleChanged(const QString& title);
    void stateChanged(VynSystem::DocumentStateChange change);

public slots:
    // Announces ModifiedChanged on every call, also when the flag keeps its value.
    void setDocumentModified(bool s);

protected slots:
    // Uploads the document to the share service with a preview of this window (and
    // a local copy when auto-saving is on); clears the modified flag on success.
    // Throws AssertionError without a connector.
    virtual bool saveServerFile(const QString& id, const QByteArray& content, const QString& title,
                                const QString& author, const QString& company, const QString& keywords,
                                const QString& comments, const QString& gallery);

protected:
    explicit MdiChild(QWidget* parent = nullptr);
    // Announces the title, with "*" when modified.
    virtual void updateDocTitle();

private:
    bool m_modified = false;
};

} // namespace VynSystem

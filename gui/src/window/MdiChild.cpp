// Defaults of the document window base.
#include "gui/MdiChild.h"

#include "gui/ConnectorImpl.h"

#include "core/VynCoreApplication.h"
#include "core/VynErrors.h"

#include <QBuffer>
#include <QJsonObject>
#include <QPixmap>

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

QString MdiChild::documentTitle()
{
    return QString();
}

void MdiChild::forceClose()
{
    m_modified = false;
    close();
}

void MdiChild::setDocumentModified(bool s)
{
    const bool changed = m_modified != s;
    m_modified = s;
    emit stateChanged(ModifiedChanged);
    if (changed)
        updateDocTitle();
}

void MdiChild::updateDocTitle()
{
    QString title = documentTitle();
    if (title.isEmpty())
        return;
    if (m_modified)
        title += QLatin1Char('*');
    emit docTitleChanged(title);
}

bool MdiChild::saveServerFile(const QString& id, const QByteArray& content, const QString& title,
                              const QString& author, const QString& company, const QString& keywords,
                              const QString& comments, const QString& gallery)
{
    VynCoreApplication& application = VynCoreApplication::instance();
    const QString localFolder = application.autoSave().first;
    if (!localFolder.isEmpty()) {
        const QJsonObject work{{QStringLiteral("workdata"), QString::fromUtf8(content)},
                               {QStringLiteral("gallery"), gallery}};
        application.saveLocalFile(work, localFolder);
    }
    QString version = VynCoreApplication::formatVersionNumber(0);
    version.replace(QLatin1Char('.'), QLatin1Char('-'));
    ConnectorImpl* connector = application.connector();
    if (!connector)
        VYN_INVALID_OPERATION();
    // The preview shows this document only, never whatever else is on the screen.
    QByteArray preview;
    QBuffer buffer(&preview);
    buffer.open(QIODevice::WriteOnly);
    grab().save(&buffer, "JPG");
    if (!connector->put(id, content, preview.toBase64(), title, author, company, keywords, comments, gallery,
                        version))
        return false;
    const bool wasModified = m_modified;
    m_modified = false;
    emit stateChanged(ModifiedChanged);
    if (wasModified)
        updateDocTitle();
    return true;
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

// The framework's main window base: the application modules derive their windows from
// it and override the defaults. It registers itself as the core application's main
// window while it lives, and owns the share-service connector of the application.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/QListEx.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace VynSystem {

class CheckNews;
class ConnectorImpl;

class VYNGUI_EXPORT MainWindow : public QMainWindow {
    Q_OBJECT
public:
    ~MainWindow() override;

    // Opens a document; the base opens nothing.
    virtual bool openFile(const QString& path, const QByteArray& data = QByteArray(),
                          const QString& type = QString(), const QString& name = QString());
    // Creates a document; the base creates none.
    virtual bool newFile(const QString& type, const QString& name, const QString& templatePath,
                         const QString& options);
    virtual void voiceCommand(const QStringList& words);
    // Opens the backup copy at `recoveryPath` in place of the document at `documentPath`.
    virtual void recoveryFile(const QString& recoveryPath, const QString& documentPath);

    // The share-service connector, not owned by the caller; null when none was set.
    virtual ConnectorImpl* connector() const;
    void setConnector(boost::shared_ptr<ConnectorImpl> connector);

    // Checks for a new announcement when the product web site can be reached; without
    // a connection only a user's own request is answered, with a message.
    void checkNews(bool interactive);

    // Tool-layout documents contributed by plug-ins, in registration order.
    static void registerCustomToolWidgets(const QByteArray& document);
    static const QListEx<QByteArray>& customWidgets();

public slots:
    // Shows the current announcement; the base shows nothing.
    virtual void onBrowseNews();

protected:
    explicit MainWindow(QWidget* parent = nullptr);

private:
    boost::shared_ptr<ConnectorImpl> m_connector;
    std::unique_ptr<CheckNews> m_checkNews;
    static QListEx<QByteArray> m_custom_tools;
};

} // namespace VynSystem

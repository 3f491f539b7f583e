// The document window base: its title with the modified mark, and the upload to the
// share service with a preview of the window itself.
#include "GuiTestSupport.h"

#include "gui/ConnectorImpl.h"
#include "gui/MdiChild.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSettings>
#include <QSignalSpy>

using namespace VynSystem;

namespace {

class RecordingConnector : public ConnectorImpl {
public:
    RecordingConnector()
        : ConnectorImpl(nullptr)
    {
    }
    bool accept = true;
    QByteArray preview;
    QString version;
    int uploads = 0;
    bool put(const QString&, const QByteArray&, const QByteArray& picture, const QString&, const QString&,
             const QString&, const QString&, const QString&, const QString&, const QString& versionText) override
    {
        ++uploads;
        preview = picture;
        version = versionText;
        return accept;
    }
};

class TitledChild : public MdiChild {
public:
    QString title = QStringLiteral("Shirt");
    QString documentId() const override { return QStringLiteral("shirt"); }
    bool toolEnabled() const override { return true; }
    QString documentTitle() override { return title; }
    bool upload()
    {
        return saveServerFile(QStringLiteral("w1"), QByteArray("{}"), QStringLiteral("Shirt"), QString(), QString(),
                              QString(), QString(), QString());
    }
};

struct MdiChildUpload : ::testing::Test {
    void SetUp() override
    {
        // No local copies: auto-saving is off.
        application.setAutoSave(QString(), 600);
        QCoreApplication::setApplicationVersion(QStringLiteral("8.1.2"));
        application.connectorValue = &connector;
        child.resize(120, 80);
    }
    void TearDown() override { QCoreApplication::setApplicationVersion(QString()); }
    VynTest::TestApplication application;
    RecordingConnector connector;
    TitledChild child;
};

} // namespace

TEST_F(MdiChildUpload, TitleCarriesTheModifiedMark)
{
    QSignalSpy titles(&child, &MdiChild::docTitleChanged);
    QSignalSpy states(&child, &MdiChild::stateChanged);
    child.setDocumentModified(false);
    EXPECT_EQ(states.size(), 1);
    EXPECT_EQ(titles.size(), 0);
    child.setDocumentModified(true);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles.at(0).at(0).toString(), QStringLiteral("Shirt*"));

    child.title.clear();
    child.setDocumentModified(false);
    EXPECT_EQ(titles.size(), 1);
}

TEST_F(MdiChildUpload, UploadSendsAPreviewOfTheWindowAndClearsTheMark)
{
    child.setDocumentModified(true);
    QSignalSpy titles(&child, &MdiChild::docTitleChanged);
    EXPECT_TRUE(child.upload());
    EXPECT_FALSE(child.documentModified());
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles.at(0).at(0).toString(), QStringLiteral("Shirt"));
    EXPECT_EQ(connector.version, QStringLiteral("8-1-2"));
    const QImage preview = QImage::fromData(QByteArray::fromBase64(connector.preview), "JPG");
    EXPECT_EQ(preview.size(), QSize(120, 80));
}

TEST_F(MdiChildUpload, RefusedUploadKeepsTheMarkAndMissingConnectorFails)
{
    child.setDocumentModified(true);
    connector.accept = false;
    EXPECT_FALSE(child.upload());
    EXPECT_TRUE(child.documentModified());

    application.connectorValue = nullptr;
    EXPECT_THROW(child.upload(), AssertionError);
    EXPECT_EQ(connector.uploads, 1);
}

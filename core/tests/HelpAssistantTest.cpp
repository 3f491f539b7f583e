// The help assistant's page names, viewer command line and key handling.
#include "core/HelpAssistant.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>

using namespace VynSystem;

TEST(HelpAssistant, PageNamesAndUrls)
{
    EXPECT_EQ(HelpAssistant::pageFor(QString()), QStringLiteral("index.html"));
    EXPECT_EQ(HelpAssistant::pageFor(QStringLiteral("zoomIn")), QStringLiteral("zoomIn.html"));
    EXPECT_EQ(HelpAssistant::pageUrl(QStringLiteral("zoomIn.html")),
              QStringLiteral("qthelp://com.vynsystem.help/doc/zoomIn.html"));
}

TEST(HelpAssistant, CollectionFollowsTheLanguageSetting)
{
    QTemporaryDir store;
    ASSERT_TRUE(store.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
    QSettings().setValue(QStringLiteral("language"), QStringLiteral("ZH_CN"));
    const QStringList arguments = HelpAssistant::arguments();
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments.at(0), QStringLiteral("-collectionFile"));
    EXPECT_TRUE(arguments.at(1).endsWith(QStringLiteral("help/zh_cn/") + QCoreApplication::applicationName()
                                         + QStringLiteral(".qhc")));
    EXPECT_EQ(arguments.at(2), QStringLiteral("-enableRemoteControl"));
    QSettings().remove(QStringLiteral("language"));
}

TEST(HelpAssistant, OtherKeysPass)
{
    HelpAssistant assistant;
    QObject target;
    QKeyEvent other(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QEvent show(QEvent::Show);
    EXPECT_FALSE(assistant.eventFilter(&target, &other));
    EXPECT_FALSE(assistant.eventFilter(&target, &show));
}

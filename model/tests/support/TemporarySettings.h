// Test support: points the default settings store at an INI file in a fresh temporary
// folder for one test, and puts the previous format and program names back after it.
#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace VynSystem::TestSupport {

class TemporarySettings : public ::testing::Test {
protected:
    explicit TemporarySettings(QString applicationName) : m_applicationName(std::move(applicationName)) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousFormat = QSettings::defaultFormat();
        m_previousOrganization = QCoreApplication::organizationName();
        m_previousApplication = QCoreApplication::applicationName();
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("VynTests"));
        QCoreApplication::setApplicationName(m_applicationName);
    }

    void TearDown() override
    {
        QSettings::setDefaultFormat(m_previousFormat);
        QCoreApplication::setOrganizationName(m_previousOrganization);
        QCoreApplication::setApplicationName(m_previousApplication);
    }

private:
    QString m_applicationName;
    QTemporaryDir m_dir;
    QSettings::Format m_previousFormat = QSettings::NativeFormat;
    QString m_previousOrganization;
    QString m_previousApplication;
};

} // namespace VynSystem::TestSupport

// Length units, the locale's number text, the foreground colour rule and the
// languages offered for texts of older files.
#include "core/LengthUnit.h"
#include "core/VynColor.h"
#include "core/VynCoreApplication.h"
#include "core/VynLocale.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace VynSystem;

TEST(LengthUnit, ConvertsThroughCentimetresWithTheShortInch)
{
    struct Case {
        LengthUnit::Index unit;
        double value;
        double centimeters;
    } const cases[] = {
        {LengthUnit::Millimeter, 10.0, 1.0},
        {LengthUnit::Centimeter, 3.5, 3.5},
        {LengthUnit::Inch, 1.0, 160.0 / 63.0}, // 2.5396825..., not 2.54
        {LengthUnit::Meter, 0.25, 25.0},
    };
    for (const Case& c : cases) {
        const LengthUnit unit(c.unit);
        EXPECT_NEAR(unit.toCentimeter(c.value), c.centimeters, 1e-9) << int(c.unit);
        EXPECT_NEAR(unit.fromCentimeter(c.centimeters), c.value, 1e-9) << int(c.unit);
    }
    EXPECT_EQ(LengthUnit(42).index(), LengthUnit::Centimeter);
    LengthUnit unit;
    EXPECT_TRUE(LengthUnit::fromShortName(QStringLiteral("in"), unit));
    EXPECT_EQ(unit.index(), LengthUnit::Inch);
    EXPECT_FALSE(LengthUnit::fromShortName(QStringLiteral("furlong"), unit));
    EXPECT_EQ(unit.index(), LengthUnit::Inch);
}

TEST(VynColor, LightTextOnBackgroundsUpToLuminance150)
{
    struct Case {
        QColor background;
        QColor expected;
    } const cases[] = {
        {QColor(150, 150, 150), Qt::white}, // luminance exactly 150
        {QColor(151, 151, 151), Qt::black},
        {QColor(0x3C, 0x3C, 0x3C), Qt::white},
        {QColor(Qt::white), Qt::black},
        {QColor(0, 255, 0), Qt::white}, // 255 * 0.587 = 149.685, truncated to 149
        {QColor(), Qt::black},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VynColor::chooseForegroundColor(c.background), c.expected) << c.background.name().toStdString();
}

TEST(VynLocale, WritesDotAsDecimalPoint)
{
    EXPECT_EQ(VynLocale().toString(2.5, 'f', 2), QStringLiteral("2.50"));
}

TEST(VynCoreApplicationCompat, UnicodeComesFirstThenTheSystemCodecAndTheSevenSettingCodecs)
{
    const auto languages = VynCoreApplication::instance().availableLangsForCompat();
    ASSERT_EQ(languages.size(), 9);
    EXPECT_EQ(languages.at(0).second, QStringLiteral("Unicode"));
    for (int position = 1; position < languages.size(); ++position)
        EXPECT_EQ(languages.at(position).first, position - 1);
    EXPECT_EQ(languages.at(2).second, QStringLiteral("Shift_JIS"));
}

TEST(VynCoreApplicationFiles, FileNamesWithoutForbiddenCharactersPass)
{
    EXPECT_TRUE(VynCoreApplication::validateFileName(QString()));
    EXPECT_TRUE(VynCoreApplication::validateFileName(QStringLiteral("jacket front.vyn")));
    EXPECT_TRUE(VynCoreApplication::validateFileName(QStringLiteral("/home/ann/coat.sty")));
    EXPECT_FALSE(VynCoreApplication::validateFileName(QStringLiteral("/home/ann/a:b")));
    EXPECT_FALSE(VynCoreApplication::validateFileName(QStringLiteral("what?")));
    EXPECT_EQ(VynCoreApplication::formatVersionNumber(5012), QStringLiteral("5.12"));
}

TEST(VynCoreApplicationFiles, LocalCopyOfASharedWorkReplacesThePreviousOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const VynCoreApplication& application = VynCoreApplication::instance();
    EXPECT_TRUE(application.saveLocalFile(QJsonObject{{QStringLiteral("workdata"), QStringLiteral("one")}},
                                          folder.path()));
    EXPECT_TRUE(application.saveLocalFile(QJsonObject{{QStringLiteral("workdata"), QStringLiteral("two")}},
                                          folder.path()));
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile copy(QDir(folder.path()).filePath(files.first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(copy.readAll()).object().value(QStringLiteral("workdata")).toString(),
              QStringLiteral("two"));
    EXPECT_FALSE(application.saveLocalFile(QJsonObject(), QString()));
}

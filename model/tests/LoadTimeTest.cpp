// What the model sets up when it loads: the section names and null stamp that the
// file stores use, the meta types of the size-nest values with their stream
// operators, and the break names and colours that the older nest copies.
#include "model/GradationData.h"
#include "model/GradingNest.h"
#include "model/GrainLineInfo.h"
#include "model/ModelConstants.h"

#include "core/VynInit.h"

#include <QDataStream>
#include <QVariant>

#include <gtest/gtest.h>

#include "support/TemporarySettings.h"

using namespace VynSystem;

namespace {

// Runs the library-load stage of the start-up registry, as the application does.
void enterLibraryLoadStage()
{
    if (VynInit::instance().currentStage() < VynInit::StageLibraryLoad)
        VynInit::instance().nextStage();
}

QVariant streamedThroughVariant(const QVariant& value)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << value;
        EXPECT_EQ(out.status(), QDataStream::Ok);
    }
    QDataStream in(bytes);
    QVariant read;
    in >> read;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    return read;
}

} // namespace

namespace {

// Gives the break table known names and colours before the load stage copies them,
// and puts the table and the older nest's copies back afterwards.
class BreakCopies : public TestSupport::TemporarySettings {
protected:
    BreakCopies() : TemporarySettings(QStringLiteral("LoadTime")) {}

    void SetUp() override
    {
        TemporarySettings::SetUp();
        m_savedColors = GradationData::s_Pref_Colors;
        m_savedLabels = GradationData::s_Break_Labels;
    }

    void TearDown() override
    {
        QStringList names;
        QListEx<QColor> colors;
        for (const SizeBreak& sizeBreak : SizeBreak::all()) {
            names << sizeBreak.defaultToString();
            colors << sizeBreak.defaultColor();
        }
        SizeBreak::setNames(names);
        SizeBreak::setColors(colors);
        GradationData::s_Pref_Colors = m_savedColors;
        GradationData::s_Break_Labels = m_savedLabels;
        TemporarySettings::TearDown();
    }

private:
    QVector<QColor> m_savedColors;
    std::array<QString, GradationData::kBreakCount> m_savedLabels;
};

} // namespace

// First in this program: the load stage runs once per process.
TEST_F(BreakCopies, LoadStageCopiesTheOuterBreakColoursAndAllNames)
{
    if (VynInit::instance().currentStage() >= VynInit::StageLibraryLoad)
        GTEST_SKIP() << "the load stage already ran in this process";
    const QStringList names{"XS", "S", "M", "L", "XL"};
    SizeBreak::setNames(names);
    SizeBreak::setColors({Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta});

    enterLibraryLoadStage();

    // The medium break has no preference colour: X-Small, Small, Large, X-Large.
    EXPECT_EQ(GradationData::s_Pref_Colors,
              (QVector<QColor>{QColor(Qt::red), QColor(Qt::green), QColor(Qt::cyan), QColor(Qt::magenta)}));
    for (int i = 0; i < GradationData::kBreakCount; ++i)
        EXPECT_EQ(GradationData::s_Break_Labels[size_t(i)], names.at(i)) << i;
}

TEST(LoadTime, SectionNamesAreTheStoredTexts)
{
    EXPECT_STREQ(kScaleInfoSectionName, "Mise a l'echelle");
    EXPECT_STREQ(kAutomaticGradingSectionName, "Gradation Automatique");
    EXPECT_STREQ(kUserNotchInfoSectionName, "User Notch Info");
}

TEST(LoadTime, NullStampIsMidnightOfFourteenSeptember1752)
{
    const QDateTime& stamp = nullStampDateTime();
    ASSERT_TRUE(stamp.isValid());
    EXPECT_EQ(stamp.date(), QDate(1752, 9, 14));
    EXPECT_EQ(stamp.time(), QTime(0, 0));
    EXPECT_EQ(stamp.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(&stamp, &nullStampDateTime()); // one constant, not a new value per call
}

TEST(LoadTime, NestValuesAreRegisteredWithTheirStreamOperators)
{
    enterLibraryLoadStage();
    const struct {
        const char* name;
        int id;
    } types[] = {
        {"VynSystem::GradingNest", qMetaTypeId<GradingNest>()},
        {"VynSystem::GradingSize", qMetaTypeId<GradingSize>()},
        {"VynSystem::SizeBreak", qMetaTypeId<SizeBreak>()},
        {"VynSystem::SizeNumber", qMetaTypeId<SizeNumber>()},
        {"VynSystem::GrainLineInfo", qMetaTypeId<GrainLineInfo>()},
    };
    for (const auto& type : types) {
        SCOPED_TRACE(type.name);
        EXPECT_EQ(QMetaType::type(type.name), type.id);
    }

    // Streaming a QVariant works only with registered stream operators.
    GradingNest nest(SizeNumber(38));
    nest.setName(QStringLiteral("Coats"));
    nest.insertSize(GradingSize(40, SizeBreak::large, QStringLiteral("tall")), false);
    const QVariant read = streamedThroughVariant(QVariant::fromValue(nest));
    ASSERT_EQ(read.userType(), qMetaTypeId<GradingNest>());
    EXPECT_EQ(read.value<GradingNest>(), nest);
    EXPECT_EQ(streamedThroughVariant(QVariant::fromValue(SizeBreak::xlarge)).value<SizeBreak>(), SizeBreak::xlarge);
    EXPECT_EQ(streamedThroughVariant(QVariant::fromValue(SizeNumber(-7))).value<SizeNumber>(), SizeNumber(-7));
    GrainLineInfo grain;
    grain.setLength(0.75);
    grain.setArrow(GrainLineInfo::RightArrow);
    EXPECT_EQ(streamedThroughVariant(QVariant::fromValue(grain)).value<GrainLineInfo>(), grain);
}

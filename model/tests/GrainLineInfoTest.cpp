// The grain line record: arrow bits, tolerant equality, and its JSON and stream
// forms refusing damaged data without changing the record.
#include "model/GrainLineInfo.h"

#include "core/VynErrors.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

using namespace VynSystem;

TEST(GrainLineInfo, ArrowSettersKeepTheOtherArrow)
{
    GrainLineInfo info;
    EXPECT_EQ(info.length(), 0.5);
    EXPECT_EQ(info.arrow(), GrainLineInfo::BothArrows);
    info.setLeftArrowVisible(false);
    EXPECT_EQ(info.arrow(), GrainLineInfo::RightArrow);
    info.setRightArrowVisible(false);
    EXPECT_EQ(info.arrow(), GrainLineInfo::NoArrow);
    info.setLeftArrowVisible(true);
    EXPECT_TRUE(info.leftArrowVisible());
    EXPECT_FALSE(info.rightArrowVisible());
}

TEST(GrainLineInfo, LengthsEqualWithinARelativeTolerance)
{
    GrainLineInfo a;
    GrainLineInfo b;
    a.setLength(1000.0);
    b.setLength(1000.0 + 5e-10); // 5e-13 relative
    EXPECT_EQ(a, b);
    b.setLength(1000.0 + 5e-9); // 5e-12 relative
    EXPECT_NE(a, b);
    b.setLength(1000.0);
    b.setArrow(GrainLineInfo::LeftArrow);
    EXPECT_NE(a, b);
}

TEST(GrainLineInfo, JsonRoundTripAndDamagedJsonLeavesTheRecord)
{
    GrainLineInfo info;
    info.setLength(0.8);
    info.setArrow(GrainLineInfo::LeftArrow);
    const XJsonObject json = info.toJson();
    EXPECT_EQ(json.keys(), QStringList({QStringLiteral("arrow"), QStringLiteral("length")}));
    GrainLineInfo read;
    read.fromJson(json);
    EXPECT_EQ(read, info);

    const XJsonObject damaged[] = {
        XJsonObject{{QStringLiteral("length"), 0.3}},
        XJsonObject{{QStringLiteral("arrow"), 4}, {QStringLiteral("length"), 0.3}},
        XJsonObject{{QStringLiteral("arrow"), 1.5}, {QStringLiteral("length"), 0.3}},
        // Beyond every integer type: refused before any conversion.
        XJsonObject{{QStringLiteral("arrow"), 3.3e24}, {QStringLiteral("length"), 0.3}},
        XJsonObject{{QStringLiteral("arrow"), -1e300}, {QStringLiteral("length"), 0.3}},
        XJsonObject{{QStringLiteral("arrow"), -1}, {QStringLiteral("length"), 0.3}},
        XJsonObject{{QStringLiteral("arrow"), 1}, {QStringLiteral("length"), QStringLiteral("0.3")}},
    };
    for (const XJsonObject& bad : damaged) {
        GrainLineInfo kept = info;
        EXPECT_THROW(kept.fromJson(bad), FormatError);
        EXPECT_EQ(kept, info);
    }
}

TEST(GrainLineInfo, StreamFormIsADoubleThenOneByte)
{
    GrainLineInfo info;
    info.setLength(0.25);
    info.setArrow(GrainLineInfo::RightArrow);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << info;
    }
    ASSERT_EQ(bytes.size(), 9);
    EXPECT_EQ(bytes.at(8), 2);

    GrainLineInfo read;
    QDataStream in(bytes);
    in >> read;
    EXPECT_EQ(read, info);

    GrainLineInfo kept;
    QDataStream truncated(bytes.left(8));
    EXPECT_THROW(truncated >> kept, FormatError);
    EXPECT_EQ(kept, GrainLineInfo());
    QByteArray badArrow = bytes;
    badArrow[8] = 7;
    QDataStream wrong(badArrow);
    EXPECT_THROW(wrong >> kept, FormatError);
    EXPECT_EQ(kept, GrainLineInfo());
}

// The shared exception family: hierarchy, messages and the attached throw location.
#include "core/VynErrors.h"
#include "core/QListEx.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VynSystem;

namespace {

const int kThrowLine = __LINE__ + 1;
void throwInvalid() { VYN_INVALID_OPERATION(); }

template <typename E>
bool caughtAsNonFatal()
{
    try {
        throw E("x");
    } catch (const NonFatalError&) {
        return true;
    } catch (...) {
        return false;
    }
}

template <typename E>
bool caughtAsLogicError()
{
    try {
        throw E("x");
    } catch (const std::logic_error&) {
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace

TEST(ErrorsTest, FamilySplitsIntoNonFatalAndFatal)
{
    EXPECT_TRUE(caughtAsNonFatal<AssertionError>());
    EXPECT_TRUE(caughtAsNonFatal<FormatError>());
    EXPECT_TRUE(caughtAsNonFatal<IOError>());
    EXPECT_TRUE(caughtAsNonFatal<PrintingError>());
    EXPECT_TRUE(caughtAsNonFatal<ArithmeticError>());
    EXPECT_TRUE(caughtAsNonFatal<ZeroDivisionError>());
    EXPECT_TRUE(caughtAsNonFatal<UnsupportedFeature>());
    EXPECT_FALSE(caughtAsNonFatal<FatalError>());
    EXPECT_FALSE(caughtAsNonFatal<IndexError>());

    EXPECT_TRUE(caughtAsLogicError<FormatError>());
    EXPECT_TRUE(caughtAsLogicError<ZeroDivisionError>());
    EXPECT_FALSE(caughtAsLogicError<FatalError>());
    EXPECT_FALSE(caughtAsLogicError<IndexError>());
}

TEST(ErrorsTest, FreshObjectHasNoLocationAndKeepsItsMessage)
{
    AssertionError empty(QString{});
    EXPECT_STREQ(empty.what(), "");
    EXPECT_EQ(throwFunction(empty), nullptr);
    EXPECT_EQ(throwFile(empty), nullptr);
    EXPECT_EQ(throwLine(empty), -1);

    const QString text = QString::fromUtf8("Ungültige Größe ✂ 裁剪");
    IOError io(text);
    EXPECT_EQ(QString::fromUtf8(io.what()), text);
}

TEST(ErrorsTest, ThrowHelperAttachesLocationThatCopiesKeep)
{
    try {
        throwInvalid();
        FAIL() << "no exception";
    } catch (const AssertionError& e) {
        const AssertionError copy(e);
        EXPECT_EQ(QString::fromUtf8(copy.what()), QStringLiteral("Invalid Operation"));
        ASSERT_NE(throwFunction(copy), nullptr);
        EXPECT_NE(std::strstr(throwFunction(copy), "throwInvalid"), nullptr);
        ASSERT_NE(throwFile(copy), nullptr);
        EXPECT_NE(std::strstr(throwFile(copy), "ErrorsTest.cpp"), nullptr);
        EXPECT_EQ(throwLine(copy), kThrowLine);
    }
}

TEST(ErrorsTest, RequireThrowsOnlyWhenTheConditionFails)
{
    EXPECT_NO_THROW(VYN_REQUIRE(1 + 1 == 2));
    EXPECT_THROW(VYN_REQUIRE(1 + 1 == 3), AssertionError);
}

TEST(ErrorsTest, ListExKeepsQListBehaviour)
{
    QListEx<int> values{3, 1, 2};
    values.append(4);
    QList<int> plain = values;
    EXPECT_EQ(plain.size(), 4);
    EXPECT_EQ(QListEx<int>(plain).last(), 4);
}

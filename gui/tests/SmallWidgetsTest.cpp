// The status-bar label's shortening, the spin box's percentages and the splash
// screen's timed close.
#include "GuiTestSupport.h"

#include "gui/VynDoubleSpinBox.h"
#include "gui/VynLabel.h"
#include "gui/VynSplashScreen.h"

#include "core/VynLocale.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPixmap>
#include <QTest>
#include <QTextDocument>

using namespace VynSystem;

namespace {

QString plainOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

TEST(VynLabelText, FittingTextStaysAsGiven)
{
    VynLabel label;
    label.resize(400, 20);
    label.setText(QStringLiteral("<b>Pick</b> a point"));
    EXPECT_EQ(label.text(), QStringLiteral("<b>Pick</b> a point"));
}

TEST(VynLabelText, LongTextIsCutToTheElidedLength)
{
    VynLabel label;
    label.resize(60, 20);
    const QString text = QStringLiteral("Pick the first point of the seam line on the outline");
    label.setText(text);
    const QString elided = QFontMetrics(label.font()).elidedText(text, Qt::ElideRight, 60);
    const QString shown = plainOf(label.text());
    EXPECT_TRUE(shown.endsWith(QStringLiteral("...")));
    EXPECT_EQ(shown.size(), elided.size());
}

TEST(VynLabelText, TelescopicShowsTheToolTipWithoutBreaks)
{
    VynLabel label;
    label.resize(400, 20);
    label.setToolTip(QStringLiteral("first<br>second"));
    label.telescopic(400);
    EXPECT_EQ(label.text(), QStringLiteral("firstsecond"));
}

TEST(VynDoubleSpinBoxText, PercentSuffixShowsPercentages)
{
    VynDoubleSpinBox box;
    box.setSuffix(QStringLiteral("%"));
    const QString text = box.textFromValue(0.25);
    EXPECT_FALSE(text.contains(QLatin1Char('%')));
    EXPECT_DOUBLE_EQ(text.toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(box.valueFromText(QStringLiteral("50%")), 0.5);
    box.setSuffix(QString());
    EXPECT_TRUE(box.textFromValue(2.0).endsWith(VynLocale().lengthUnit().shortName()));
}

TEST(VynSplashScreenTimer, IntervalZeroClosesAtTheNextLoopTurn)
{
    VynTest::TestApplication application;
    QPixmap picture(200, 100);
    picture.fill(Qt::darkBlue);
    VynSplashScreen splash(nullptr, picture, Qt::WindowFlags());
    EXPECT_EQ(splash.interval(), 5000);
    splash.show();
    QTest::qWait(20);
    EXPECT_TRUE(splash.isVisible());

    VynSplashScreen quick(nullptr, picture, Qt::WindowFlags());
    quick.setInterval(0);
    quick.show();
    QTest::qWait(20);
    EXPECT_FALSE(quick.isVisible());
}

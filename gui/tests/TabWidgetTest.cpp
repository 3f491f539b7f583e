// The page-list tab widget: pages listed at once, wrapped in a scroll area only
// when first chosen, titles and tool tips from the page, and ownership of pages.
#include "gui/TabWidget.h"
#include "gui/src/chrome/TabWidgetParts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>

#include <gtest/gtest.h>

namespace {

// A page that asks for a fixed minimum size.
class SizedPage : public QWidget {
public:
    explicit SizedPage(const QSize& minimum)
        : m_minimum(minimum)
    {
    }
    QSize minimumSizeHint() const override { return m_minimum; }

private:
    QSize m_minimum;
};

QWidget* newPage(const QString& title, const QString& toolTip = QString())
{
    auto* page = new QWidget;
    page->setWindowTitle(title);
    page->setToolTip(toolTip);
    return page;
}

class TabWidgetTest : public testing::Test {
protected:
    QListView* list() const { return tabs.findChild<QListView*>(); }
    QStackedLayout* pageLayout() const
    {
        auto* grid = qobject_cast<QGridLayout*>(tabs.layout());
        return qobject_cast<QStackedLayout*>(grid->itemAtPosition(1, 1)->layout());
    }
    QLabel* title() const
    {
        auto* grid = qobject_cast<QGridLayout*>(tabs.layout());
        QLayout* titleLayout = grid->itemAtPosition(0, 1)->layout();
        return qobject_cast<QLabel*>(titleLayout->itemAt(1)->widget());
    }
    int scrollAreas() const
    {
        return tabs.findChildren<SmartScrollArea*>(QString(), Qt::FindDirectChildrenOnly).size();
    }
    void choose(int row) { list()->setCurrentIndex(list()->model()->index(row, 0)); }

    TabWidget tabs;
};

TEST_F(TabWidgetTest, PagesAreListedButShownOnlyWhenChosen)
{
    tabs.addTab(newPage(QStringLiteral("Units")));
    tabs.addTab(newPage(QStringLiteral("Plotter")));
    EXPECT_EQ(list()->model()->rowCount(), 2);
    EXPECT_EQ(pageLayout()->currentIndex(), 0);
    EXPECT_TRUE(title()->text().isEmpty());
    EXPECT_EQ(scrollAreas(), 0);
    choose(1);
    EXPECT_EQ(scrollAreas(), 1);
    EXPECT_EQ(title()->text(), "Plotter");
    EXPECT_EQ(pageLayout()->currentIndex(), 1);
}

TEST_F(TabWidgetTest, ChoosingAPageAgainReusesItsScrollArea)
{
    QWidget* units = newPage(QStringLiteral("Units"));
    tabs.addTab(units);
    tabs.addTab(newPage(QStringLiteral("Plotter")));
    choose(0);
    const int firstIndex = pageLayout()->currentIndex();
    choose(1);
    choose(0);
    EXPECT_EQ(scrollAreas(), 2);
    EXPECT_EQ(pageLayout()->currentIndex(), firstIndex);
    EXPECT_TRUE(pageLayout()->currentWidget()->isAncestorOf(units));
}

TEST_F(TabWidgetTest, ClearingTheCurrentRowShowsThePlaceholder)
{
    tabs.addTab(newPage(QStringLiteral("Units")));
    choose(0);
    list()->setCurrentIndex(QModelIndex());
    EXPECT_EQ(pageLayout()->currentIndex(), 0);
    EXPECT_TRUE(title()->text().isEmpty());
}

TEST_F(TabWidgetTest, TitleAndToolTipComeFromThePage)
{
    tabs.addTab(newPage(QStringLiteral("Units"), QStringLiteral("Measuring units")));
    const QModelIndex row = list()->model()->index(0, 0);
    EXPECT_EQ(row.data(Qt::DisplayRole).toString(), "Units");
    EXPECT_EQ(row.data(Qt::ToolTipRole).toString(), "Measuring units");
    EXPECT_FALSE(row.data(Qt::DecorationRole).isValid());
    choose(0);
    EXPECT_EQ(title()->text(), "Units");
    EXPECT_TRUE(title()->font().bold());
}

TEST_F(TabWidgetTest, RowsAreAtLeastThirtyTwoPixelsHigh)
{
    tabs.addTab(newPage(QStringLiteral("Units")));
    QStyleOptionViewItem option;
    option.initFrom(list());
    const QSize hint = list()->itemDelegate()->sizeHint(option, list()->model()->index(0, 0));
    EXPECT_GE(hint.height(), 32);
}

TEST_F(TabWidgetTest, APageAddedTwiceIsListedOnce)
{
    QWidget* units = newPage(QStringLiteral("Units"));
    tabs.addTab(units);
    tabs.addTab(units);
    EXPECT_EQ(list()->model()->rowCount(), 1);
}

TEST_F(TabWidgetTest, OkIsTheDefaultButton)
{
    EXPECT_TRUE(tabs.buttonBox()->button(QDialogButtonBox::Ok)->isDefault());
    EXPECT_NE(tabs.buttonBox()->button(QDialogButtonBox::Cancel), nullptr);
}

TEST_F(TabWidgetTest, ALargePageGivesACappedMinimumHint)
{
    tabs.addTab(new SizedPage(QSize(900, 500)));
    choose(0);
    auto* area = tabs.findChild<SmartScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->minimumSizeHint(), QSize(610, 320));
}

TEST(SmartScrollAreaTest, MinimumHintFollowsASmallPageAndIsEmptyWithout)
{
    SmartScrollArea area;
    EXPECT_EQ(area.minimumSizeHint(), QSize(0, 0));
    area.setWidget(new SizedPage(QSize(300, 200)));
    EXPECT_EQ(area.minimumSizeHint(), QSize(300, 200)); // no frame, no side widget
    area.setWidget(new SizedPage(QSize(610, 321)));
    EXPECT_EQ(area.minimumSizeHint(), QSize(610, 320));
}

TEST(SmartScrollAreaTest, ALowAreaKeepsThePageAtItsMinimumHeight)
{
    SmartScrollArea area;
    auto* page = new QWidget;
    page->setMinimumHeight(400);
    area.setWidget(page);
    area.resize(300, 200);
    area.show();
    EXPECT_EQ(page->height(), 400);
}

TEST(TabWidgetOwnershipTest, DestroyingTheWidgetDeletesEveryPage)
{
    QPointer<QWidget> shown = newPage(QStringLiteral("Units"));
    QPointer<QWidget> listed = newPage(QStringLiteral("Plotter"));
    QWidget formerParent;
    listed->setParent(&formerParent);
    {
        TabWidget tabs;
        tabs.addTab(shown);
        tabs.addTab(listed);
        EXPECT_EQ(listed->parent(), nullptr);
        tabs.findChild<QListView*>()->setCurrentIndex(tabs.findChild<QListView*>()->model()->index(0, 0));
    }
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(listed.isNull());
}

} // namespace

// The missing pieces dialog: its count sentence and its table of fabrics and names.
#include "gui/MissingPiecesDialog.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QLabel>
#include <QTableWidget>

using namespace VynSystem;

namespace {

QString labelText(MissingPiecesDialog& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("labelWarning"))->text();
}

} // namespace

TEST(MissingPiecesDialogTest, NoPiecesGiveZeroAndAnEmptyTable)
{
    MissingPiecesDialog dialog{QJsonArray()};
    EXPECT_EQ(labelText(dialog), QStringLiteral("0 piece(s) could not be read and were ignored."));
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Fabric"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Warning"));
}

TEST(MissingPiecesDialogTest, EachPieceFillsARowOfCentredUnselectableCells)
{
    const QJsonArray pieces{QJsonObject{{"fabric", "Denim"}, {"name", "Front"}}, QJsonObject{{"name", "Back"}},
                            QJsonObject{{"fabric", "Silk"}}};
    MissingPiecesDialog dialog{pieces};
    EXPECT_EQ(labelText(dialog), QStringLiteral("3 piece(s) could not be read and were ignored."));
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    ASSERT_EQ(table->rowCount(), 3);
    const char* expected[3][2] = {{"Denim", "Front"}, {"", "Back"}, {"Silk", ""}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->text(), QLatin1String(expected[row][column])) << row << ',' << column;
            EXPECT_EQ(item->textAlignment(), int(Qt::AlignCenter));
            EXPECT_FALSE(item->flags() & Qt::ItemIsSelectable);
        }
    }
}

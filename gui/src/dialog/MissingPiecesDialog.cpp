#include "gui/MissingPiecesDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QTableWidget>

namespace VynSystem {

namespace {

const QSize kFormSize(342, 185);
enum PieceColumn { FabricColumn, NameColumn, ColumnCount };

} // namespace

struct MissingPiecesDialog::Form {
    QGridLayout* rootLayout = nullptr;
    QLabel* labelWarning = nullptr;
    QTableWidget* tableWidget = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog)
    {
        auto tr = [](const char* text) { return QCoreApplication::translate("MissingPieces", text); };
        dialog->setObjectName(QStringLiteral("MissingPieces"));
        dialog->setWindowTitle(tr("Warning"));
        dialog->resize(kFormSize);
        rootLayout = new QGridLayout;
        rootLayout->setObjectName(QStringLiteral("rootLayout"));
        labelWarning = new QLabel(tr("%1 piece(s) could not be read and were ignored."), dialog);
        labelWarning->setObjectName(QStringLiteral("labelWarning"));
        rootLayout->addWidget(labelWarning, 0, 0, 1, 2);
        tableWidget = new QTableWidget(0, ColumnCount, dialog);
        tableWidget->setObjectName(QStringLiteral("tableWidget"));
        tableWidget->setFrameShadow(QFrame::Sunken);
        tableWidget->setShowGrid(false);
        tableWidget->horizontalHeader()->setVisible(true);
        tableWidget->verticalHeader()->setVisible(true);
        tableWidget->horizontalHeader()->setStretchLastSection(true);
        tableWidget->setHorizontalHeaderLabels({tr("Fabric"), tr("Name")});
        rootLayout->addWidget(tableWidget, 1, 0, 1, 2);
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        rootLayout->addWidget(buttonBox, 2, 0, 1, 2);
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }
};

MissingPiecesDialog::MissingPiecesDialog(const QJsonArray& pieces, QWidget* parent)
    : VynDialog(parent)
    , m_form(std::make_unique<Form>())
{
    m_form->setupUi(this);
    setLayout(m_form->rootLayout);
    QTableWidget* table = m_form->tableWidget;
    table->setHorizontalHeaderLabels({tr("Fabric"), tr("Name")});
    m_form->labelWarning->setText(m_form->labelWarning->text().arg(pieces.size()));
    table->setRowCount(pieces.size());
    for (int row = 0; row < pieces.size(); ++row) {
        const QJsonObject piece = pieces.at(row).toObject();
        const QString texts[ColumnCount] = {piece.value(QLatin1String("fabric")).toString(),
                                            piece.value(QLatin1String("name")).toString()};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
            table->setItem(row, column, item);
        }
    }
}

MissingPiecesDialog::~MissingPiecesDialog() = default;

} // namespace VynSystem

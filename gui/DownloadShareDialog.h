// The modal dialog through which a signed-in user browses the works on the share
// service (shares, their stores, the stores' works) and downloads one to a local file,
// optionally opening it at once.
#pragma once

#include "gui/AbstractService.h"
#include "gui/VynDialog.h"
#include "gui/VynGuiGlobal.h"

#include <QByteArray>
#include <QVariant>

#include <memory>

class QAbstractButton;
class QJsonObject;
class QListWidgetItem;
class QTableWidgetItem;

namespace VynSystem {

class VYNGUI_EXPORT DownloadShareDialog : public VynDialog {
    Q_OBJECT
public:
    explicit DownloadShareDialog(QWidget* parent = nullptr);
    // Signs the work service out, whatever happened before.
    ~DownloadShareDialog() override;

    void initShares();
    // Asks, then signs out, forgets the remembered password and closes the dialog.
    void logout();
    AbstractService::AuthInfo authInfo() const;
    QString selectedFileId() const;
    QString selectedFileName() const;

    // The document bytes of a reply's "workdata"; IOError when the text is not clean
    // Base64 or is empty.
    static QByteArray decodeWork(const QVariant& workData);

protected:
    QLineEdit* doValidateInputs(QString& message) override;

private slots:
    void on_listShare_currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void on_listStore_currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void on_tableWork_itemDoubleClicked(QTableWidgetItem* item);
    void on_editSearch_textChanged(const QString& text);
    void on_buttonBox_clicked(QAbstractButton* button);

private:
    struct Private;
    void setupForm();
    void signInToShare(const QString& shareId);
    void fillWorkRow(int row, const QJsonObject& work);
    void download(bool openAfterwards);
    bool writeWork(const QString& path, const QByteArray& work, const QByteArray& gallery);

    std::unique_ptr<Private> d;
};

} // namespace VynSystem

// The share download dialog. Every request blocks the GUI thread; every error of the
// service or of a reply is caught in the slot that made the request. A downloaded work
// is written through QSaveFile only once its bytes decoded cleanly.
#include "gui/DownloadShareDialog.h"

#include "gui/ConnectorImpl.h"
#include "gui/MainWindow.h"
#include "gui/ServiceHosts.h"
#include "gui/SymResponse.h"
#include "gui/WorkService.h"

#include "core/DefaultLogger.h"
#include "core/VynCoreApplication.h"
#include "core/VynErrors.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QSpacerItem>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace VynSystem {

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kLockedRole = Qt::UserRole + 2;
const char kSharePort[] = "9688";
const char kPasswordKey[] = "download_share/password";
const char kDateFormat[] = "yyyy-MM-dd HH:mm:ss";
constexpr LogLevel kDebugLevel = 6;

enum WorkColumn { NameColumn, TypeColumn, ModifiedByColumn, ModifiedColumn, OwnerColumn, CreatedColumn, ColumnCount };

constexpr int kNameColumnWidth = 200;
constexpr int kTypeColumnWidth = 50;
constexpr int kDateColumnWidth = 130;
constexpr int kDialogWidth = 908;
constexpr int kDialogHeight = 708;
constexpr int kShareListMaxWidth = 150;
constexpr int kUpperPaneStretch = 1;
constexpr int kTableStretch = 5;
const QSize kShareItemSize(80, 40);
const QSize kStoreItemSize(115, 90);
const QSize kStoreIconSize(100, 70);

// The works of share "<share>" or store "<share>.<store>"; empty when nothing can be had.
QJsonArray getWorkList(WorkService* service, const QString& id)
{
    if (!service || service->token().isEmpty())
        return QJsonArray();
    try {
        const ServiceReply reply = service->workList(id);
        if (reply.ok) {
            const SymResponse response(reply.bytes);
            if (response.isValid() && response.document().isArray())
                return response.document().array();
        }
    } catch (...) {
        DefaultLogger(kDebugLevel) << "Unexpected error: get work list failed for" << id << endLine;
    }
    return QJsonArray();
}

QString localTimeText(const QString& utcText)
{
    QDateTime time = QDateTime::fromString(utcText, QLatin1String(kDateFormat));
    if (!time.isValid())
        return QString();
    time.setTimeSpec(Qt::UTC);
    return time.toLocalTime().toString(QLatin1String(kDateFormat));
}

QString typeWord(const QString& type)
{
    if (type == QLatin1String("P"))
        return QStringLiteral("Pattern");
    if (type == QLatin1String("M"))
        return QStringLiteral("Dazeru");
    return QString();
}

// The server's name for a work, proposed as a file name: no folder parts, no "..".
QString plainFileName(QString name)
{
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    name.remove(QStringLiteral(".."));
    return name.trimmed();
}

} // namespace

struct DownloadShareDialog::Private {
    QVBoxLayout* rootLayout = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* layoutWidget = nullptr;
    QListWidget* listShare = nullptr;
    QListWidget* listStore = nullptr;
    QTableWidget* tableWork = nullptr;
    QLabel* labelName = nullptr;
    QLineEdit* editSearch = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QMap<int, QString> userNames;
    WorkService* workService = nullptr; // the connector's; not owned

    // A user's display name; a failed lookup is asked again next time.
    QString cachedUserName(int id)
    {
        const auto cached = userNames.constFind(id);
        if (cached != userNames.constEnd())
            return cached.value();
        if (!workService)
            return QString();
        try {
            const ServiceReply reply = workService->userName(QString::number(id));
            if (reply.ok)
                userNames.insert(id, SymResponse(reply.bytes).value(QStringLiteral("name")).toString());
        } catch (...) {
            DefaultLogger(kDebugLevel) << "Unexpected error: get user name failed for" << id << endLine;
        }
        return userNames.value(id);
    }
};

DownloadShareDialog::DownloadShareDialog(QWidget* parent)
    : VynDialog(parent)
    , d(std::make_unique<Private>())
{
    setupForm();
    if (ConnectorImpl* connector = VynCoreApplication::instance().connector())
        d->workService = connector->workService();
    initShares();
}

DownloadShareDialog::~DownloadShareDialog()
{
    if (!d->workService)
        return;
    try {
        d->workService->logout();
        d->workService->disconnect();
    } catch (...) {
        DefaultLogger(kDebugLevel) << "Unexpected error: sign-out of the share service failed" << endLine;
    }
}

void DownloadShareDialog::setupForm()
{
    setObjectName(QStringLiteral("DownloadShareDialog"));
    resize(kDialogWidth, kDialogHeight);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(60);
    setSizePolicy(policy);
    setWindowTitle(QCoreApplication::translate("DownloadShareDialog", "Download"));

    d->rootLayout = new QVBoxLayout(this);
    d->rootLayout->setObjectName(QStringLiteral("rootLayout"));
    d->rootLayout->setSpacing(0);
    d->rootLayout->setContentsMargins(0, 0, 3, 3);

    d->splitter = new QSplitter(Qt::Vertical, this);
    d->splitter->setObjectName(QStringLiteral("splitter"));
    d->splitter->setHandleWidth(3);
    d->layoutWidget = new QWidget(d->splitter);
    d->layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    auto* upperLayout = new QHBoxLayout(d->layoutWidget);
    upperLayout->setObjectName(QStringLiteral("horizontalLayout"));
    upperLayout->setSpacing(0);
    upperLayout->setContentsMargins(0, 0, 0, 0);

    d->listShare = new QListWidget(d->layoutWidget);
    d->listShare->setObjectName(QStringLiteral("listShare"));
    d->listShare->setMaximumWidth(kShareListMaxWidth);
    d->listShare->setFrameShadow(QFrame::Sunken);
    d->listShare->setLineWidth(0);
    d->listShare->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->listShare->setAlternatingRowColors(true);
    d->listShare->setSelectionBehavior(QAbstractItemView::SelectRows);
    upperLayout->addWidget(d->listShare);

    d->listStore = new QListWidget(d->layoutWidget);
    d->listStore->setObjectName(QStringLiteral("listStore"));
    d->listStore->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    d->listStore->setMinimumSize(0, 0);
    d->listStore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->listStore->setAlternatingRowColors(true);
    upperLayout->addWidget(d->listStore);

    d->tableWork = new QTableWidget(d->splitter);
    d->tableWork->setObjectName(QStringLiteral("tableWork"));
    d->tableWork->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    d->tableWork->setMinimumSize(0, 10);
    d->tableWork->setFrameShadow(QFrame::Sunken);
    d->tableWork->setLineWidth(0);
    d->tableWork->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tableWork->setAlternatingRowColors(true);
    d->tableWork->setSelectionMode(QAbstractItemView::SingleSelection);
    d->tableWork->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->tableWork->setShowGrid(false);
    d->tableWork->horizontalHeader()->setVisible(true);
    d->tableWork->verticalHeader()->setVisible(false);
    d->splitter->addWidget(d->layoutWidget);
    d->splitter->addWidget(d->tableWork);
    d->rootLayout->addWidget(d->splitter);

    auto* lowerLayout = new QHBoxLayout;
    lowerLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    lowerLayout->setContentsMargins(6, 6, -1, -1);
    d->labelName = new QLabel(QCoreApplication::translate("DownloadShareDialog", "Search:"), this);
    d->labelName->setObjectName(QStringLiteral("labelName"));
    d->editSearch = new QLineEdit(this);
    d->editSearch->setObjectName(QStringLiteral("editSearch"));
    d->buttonBox = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    d->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    d->buttonBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lowerLayout->addWidget(d->labelName);
    lowerLayout->addWidget(d->editSearch);
    lowerLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lowerLayout->addWidget(d->buttonBox);
    d->rootLayout->addLayout(lowerLayout);

    d->splitter->setStretchFactor(0, kUpperPaneStretch);
    d->splitter->setStretchFactor(1, kTableStretch);
    d->editSearch->setPlaceholderText(QCoreApplication::translate("DownloadShareDialog", "File Name"));
    d->buttonBox->button(QDialogButtonBox::Open)->setText(QCoreApplication::translate("DownloadShareDialog", "Save && Open"));
    d->buttonBox->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("DownloadShareDialog", "Logout"));

    d->listStore->setViewMode(QListView::IconMode);
    d->listStore->setIconSize(kStoreIconSize);
    d->listStore->setMovement(QListView::Static);
    d->listStore->setResizeMode(QListView::Adjust);
    d->listStore->setFlow(QListView::LeftToRight);
    d->listStore->setWrapping(true);

    QMetaObject::connectSlotsByName(this);
}

void DownloadShareDialog::initShares()
{
    const AbstractService::AuthInfo auth = authInfo();
    d->listShare->clear();
    SharesReply reply;
    ConnectorImpl* connector = VynCoreApplication::instance().connector();
    if (connector && d->workService) {
        try {
            reply = connector->getShares(auth.userName, auth.password);
        } catch (...) {
            DefaultLogger(kDebugLevel) << "Unexpected error: get shares failed" << endLine;
            reply = SharesReply();
        }
    }
    if (!reply.ok) {
        d->listShare->clear();
        d->listStore->clear();
        d->tableWork->clear();
        return;
    }
    for (auto share = reply.shares.constBegin(); share != reply.shares.constEnd(); ++share) {
        auto* item = new QListWidgetItem(QIcon(QStringLiteral(":/images/share.png")), share.value());
        item->setData(kKeyRole, share.key());
        item->setSizeHint(kShareItemSize);
        d->listShare->addItem(item);
    }
    d->listShare->setCurrentRow(0);
}

void DownloadShareDialog::signInToShare(const QString& shareId)
{
    WorkService* service = d->workService;
    const AbstractService::AuthInfo auth = service->authInfo();
    if (auth.shareName == shareId && !service->token().isEmpty())
        return;
    try {
        if (!service->token().isEmpty()) {
            service->logout();
            service->disconnect();
        }
        service->connect(shareServerHost().toLatin1().constData(), kSharePort);
        service->login(auth.userName, auth.password, shareId);
    } catch (...) {
        DefaultLogger(kDebugLevel) << "Unexpected error: sign-in to share failed for" << shareId << endLine;
    }
}

void DownloadShareDialog::on_listShare_currentItemChanged(QListWidgetItem* current, QListWidgetItem*)
{
    if (!current)
        return;
    d->listStore->clear();
    if (!d->workService)
        return;
    const QString shareId = current->data(kKeyRole).toString();
    signInToShare(shareId);
    const QJsonArray stores = getWorkList(d->workService, shareId);
    for (const QJsonValue value : stores) {
        const QJsonObject store = value.toObject();
        const int uuid = store.value(QStringLiteral("uuid")).toInt(0);
        auto* item = new QListWidgetItem(QIcon(QStringLiteral(":/images/store.png")),
                                         store.value(QStringLiteral("name")).toString());
        item->setData(kKeyRole, uuid);
        const int works = getWorkList(d->workService, QStringLiteral("%1.%2").arg(shareId).arg(uuid)).size();
        item->setToolTip(QStringLiteral("Total file ") + QString::number(works));
        item->setTextAlignment(Qt::AlignHCenter);
        item->setSizeHint(kStoreItemSize);
        d->listStore->addItem(item);
    }
    d->listStore->setCurrentRow(0);
}

void DownloadShareDialog::on_listStore_currentItemChanged(QListWidgetItem* current, QListWidgetItem*)
{
    QTableWidget* table = d->tableWork;
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    QListWidgetItem* share = d->listShare->currentItem();
    if (!current || !share)
        return;
    const int storeUuid = current->data(kKeyRole).toInt();
    const QString shareId = share->data(kKeyRole).toString();

    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({tr("Work Name"), tr("Type"), tr("Modified by"), tr("Modified"), tr("Owner"),
                                      tr("Created")});
    QHeaderView* header = table->horizontalHeader();
    header->setSectionsClickable(true);
    header->resizeSection(NameColumn, kNameColumnWidth);
    header->resizeSection(CreatedColumn, kDateColumnWidth);
    header->resizeSection(ModifiedColumn, kDateColumnWidth);
    header->resizeSection(TypeColumn, kTypeColumnWidth);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft);
    header->setSortIndicatorShown(true);

    const QJsonArray works = getWorkList(d->workService, QStringLiteral("%1.%2").arg(shareId).arg(storeUuid));
    table->setRowCount(works.size());
    current->setToolTip(QStringLiteral("Total file ") + QString::number(works.size()));
    // Sorting stays off while rows fill, so each row keeps the cells of one work.
    table->setSortingEnabled(false);
    for (int row = 0; row < works.size(); ++row)
        fillWorkRow(row, works.at(row).toObject());
    table->setSortingEnabled(true);
    table->sortItems(ModifiedColumn, Qt::DescendingOrder);
}

void DownloadShareDialog::fillWorkRow(int row, const QJsonObject& work)
{
    const QString type = typeWord(work.value(QStringLiteral("type")).toString());
    const QString name = work.value(QStringLiteral("name")).toString();
    const QString texts[ColumnCount] = {
        name,
        type,
        d->cachedUserName(work.value(QStringLiteral("modified_by")).toInt(0)),
        localTimeText(work.value(QStringLiteral("modified")).toString()),
        d->cachedUserName(work.value(QStringLiteral("owner")).toInt(0)),
        localTimeText(work.value(QStringLiteral("created")).toString()),
    };
    for (int column = 0; column < ColumnCount; ++column) {
        auto* cell = new QTableWidgetItem(texts[column]);
        cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (column == NameColumn) {
            cell->setToolTip(name);
            cell->setData(kKeyRole, work.value(QStringLiteral("uuid")).toString());
            cell->setData(kLockedRole, work.value(QStringLiteral("is_locked")).toBool(false));
            cell->setIcon(QIcon(type == QLatin1String("Pattern") ? QStringLiteral(":/images/doc_sty.png")
                                                                 : QStringLiteral(":/images/doc_mar.png")));
        }
        d->tableWork->setItem(row, column, cell);
    }
}

void DownloadShareDialog::on_tableWork_itemDoubleClicked(QTableWidgetItem*)
{
    download(true);
}

void DownloadShareDialog::on_editSearch_textChanged(const QString& text)
{
    QTableWidget* table = d->tableWork;
    QSet<int> matching;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* cell = table->item(row, column);
            if (cell && cell->text().contains(text, Qt::CaseInsensitive))
                matching.insert(row);
        }
    }
    for (int row = 0; row < table->rowCount(); ++row)
        table->setRowHidden(row, !matching.contains(row));
}

void DownloadShareDialog::on_buttonBox_clicked(QAbstractButton* button)
{
    switch (d->buttonBox->standardButton(button)) {
    case QDialogButtonBox::Cancel:
        logout();
        break;
    case QDialogButtonBox::Save:
        download(false);
        break;
    case QDialogButtonBox::Open:
        download(true);
        break;
    default:
        break;
    }
}

void DownloadShareDialog::download(bool openAfterwards)
{
    const QList<QTableWidgetItem*> selected = d->tableWork->selectedItems();
    if (selected.isEmpty() || !d->workService)
        return;
    const QString id = selectedFileId();
    if (id.isEmpty())
        return;
    const int row = selected.first()->row();
    const QTableWidgetItem* typeCell = d->tableWork->item(row, TypeColumn);
    const QString typeText = typeCell ? typeCell->text() : QString();
    const bool marker = typeText == QLatin1String("Dazeru");
    int filterIndex = marker ? 1 : 0;
    VynCoreApplication& application = VynCoreApplication::instance();
    const QString path = application.getSaveFileName(
        {tr("Pattern File (*.sty)"), tr("Dazeru File (*.mar)")}, QString(),
        plainFileName(selectedFileName()) + (marker ? QStringLiteral(".mar") : QStringLiteral(".sty")), &filterIndex,
        this);
    if (path.isEmpty())
        return;

    QByteArray work;
    QByteArray gallery;
    try {
        const ServiceReply reply = d->workService->get(id);
        if (!reply.ok)
            return; // the service reports its own failures
        const SymResponse response(reply.bytes);
        const QJsonArray galleryItems =
            QJsonArray::fromVariantList(response.value(QStringLiteral("gallery")).toList());
        if (!galleryItems.isEmpty())
            gallery = QJsonDocument(galleryItems).toJson(QJsonDocument::Compact);
        work = decodeWork(response.value(QStringLiteral("workdata")));
    } catch (...) {
        DefaultLogger(kDebugLevel) << "Unexpected error: download failed for" << id << endLine;
        application.displayError(tr("Download failed."), QString(), this);
        return;
    }
    if (!writeWork(path, work, gallery))
        return;

    if (!openAfterwards) {
        const QFileInfo saved(path);
        QMessageBox box(QMessageBox::NoIcon, QString(),
                        QStringLiteral("%1: %2 %3 %4")
                            .arg(tr("File"), saved.fileName(), tr("saved at"), saved.absoluteDir().absolutePath()),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    if (typeText.compare(application.applicationShortName(), Qt::CaseInsensitive) != 0) {
        application.displayError(tr("Cannot open, file format not correct."), QString(), this);
        return;
    }
    if (auto* window = qobject_cast<MainWindow*>(application.mainWindow()))
        window->openFile(path);
}

QByteArray DownloadShareDialog::decodeWork(const QVariant& workData)
{
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(workData.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        VYN_THROW(IOError, "The work's data is not valid Base64");
    return decoded.decoded;
}

// The work file, then its gallery beside it as "<name>.zoz"; a gallery failure is silent.
bool DownloadShareDialog::writeWork(const QString& path, const QByteArray& work, const QByteArray& gallery)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(work) != work.size() || !file.commit()) {
        VynCoreApplication::instance().displayError(file.errorString(), QString(), this);
        return false;
    }
    if (!gallery.isEmpty()) {
        const QFileInfo target(path);
        QSaveFile galleryFile(target.path() + QLatin1Char('/') + target.completeBaseName() + QStringLiteral(".zoz"));
        if (galleryFile.open(QIODevice::WriteOnly) && galleryFile.write(gallery) == gallery.size())
            galleryFile.commit();
    }
    return true;
}

void DownloadShareDialog::logout()
{
    if (!VynCoreApplication::instance().confirmContinue(tr("Are you sure you want to log off?"), QString(), this))
        return;
    if (d->workService) {
        try {
            d->workService->logout();
        } catch (...) {
            DefaultLogger(kDebugLevel) << "Unexpected error: sign-out of the share service failed" << endLine;
        }
    }
    QSettings().setValue(QLatin1String(kPasswordKey), QString());
    done(QDialog::Rejected);
}

AbstractService::AuthInfo DownloadShareDialog::authInfo() const
{
    return d->workService ? d->workService->authInfo() : AbstractService::AuthInfo();
}

QString DownloadShareDialog::selectedFileId() const
{
    const AbstractService::AuthInfo auth = authInfo();
    const QList<QTableWidgetItem*> selected = d->tableWork->selectedItems();
    if (auth.userName.isEmpty() || auth.password.isEmpty() || !d->listShare->currentItem() || selected.isEmpty())
        return QString();
    const QTableWidgetItem* nameCell = d->tableWork->item(selected.first()->row(), NameColumn);
    return nameCell ? nameCell->data(kKeyRole).toString() : QString();
}

QString DownloadShareDialog::selectedFileName() const
{
    const QList<QTableWidgetItem*> selected = d->tableWork->selectedItems();
    if (selected.isEmpty())
        return QString();
    const QTableWidgetItem* nameCell = d->tableWork->item(selected.first()->row(), NameColumn);
    return nameCell ? nameCell->text() : QString();
}

QLineEdit* DownloadShareDialog::doValidateInputs(QString& message)
{
    return VynDialog::doValidateInputs(message);
}

} // namespace VynSystem

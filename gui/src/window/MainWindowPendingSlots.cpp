// The main window's reach outside the program: the updater, the local help program,
// the product web site and the download of shared works.
#include "gui/MainWindow.h"

#include "gui/AbstractService.h"
#include "gui/ConnectorImpl.h"
#include "gui/DownloadShareDialog.h"
#include "gui/SharePasswords.h"
#include "gui/SignInDlg.h"
#include "gui/WorkService.h"
#include "gui/ServiceHosts.h"

#include "core/DefaultLogger.h"
#include "core/VynErrors.h"
#include "core/VynCoreApplication.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>
#include <QtDebug>

namespace VynSystem {

namespace {

const char kUpdaterProgram[] = "/VynUpdate";
const char kHelpCommand[] = "HelpCaller";
const char kHelpHost[] = "127.0.0.1";
constexpr double kVersionScale = 10.0;
const char kShareUsersKey[] = "shareuser";
const char kDownloadPasswordKey[] = "download_share/password";
const char kDownloadAutoLoginKey[] = "download_share/auto_login";
constexpr int kRememberedUsers = 5;
const char kLicenseOrganization[] = "personal";
const char kLicenseApplication[] = "license";
const char kRememberKey[] = "remember";
const char kPasswordKey[] = "password";
constexpr LogLevel kWarningLevel = 2;
const char kAuthorityGroup[] = "authority";
const char kStoredUserKey[] = "user_name";
const char kStoredTimeKey[] = "datetime";
const char kStoredServerKey[] = "server";
const char kDefaultSharePort[] = "9688";
constexpr qint64 kSilentSignInSeconds = 86400;

void showSignInError(const std::exception* error)
{
    const QString text = error ? QString::fromLocal8Bit(error->what())
                               : QCoreApplication::translate("VynSystem::VynApplication", "Unexpected Error");
    VynCoreApplication::instance().displayError(text, QString(), nullptr);
}

void openShareLoginPage()
{
    QUrl login;
    login.setScheme(QStringLiteral("https"));
    login.setHost(shareServerHost());
    login.setPath(QStringLiteral("/login"));
    QDesktopServices::openUrl(login);
}

// The user first, without duplicates, at most the remembered number of names.
QStringList withUserFirst(QStringList users, const QString& user)
{
    users.removeAll(user);
    users.prepend(user);
    return users.mid(0, kRememberedUsers);
}

// The first word of the application name; after a leading "vyn", the word after it.
QString productName()
{
    const QStringList words = QCoreApplication::applicationName().split(QLatin1Char(' '));
    const QString first = words.first();
    if (first.compare(QLatin1String("vyn"), Qt::CaseInsensitive) == 0)
        return words.size() > 1 ? words.at(1) : first;
    if (first.compare(QLatin1String("plotter"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Plot");
    return first;
}

} // namespace

QStringList MainWindow::updaterArguments(const QString& buildNumber, const QString& language, bool check)
{
    const int version = int(QCoreApplication::applicationVersion().toDouble() * kVersionScale);
    QStringList arguments{QCoreApplication::applicationFilePath(), productName(), QString::number(version),
                          buildNumber};
    if (check)
        arguments << QStringLiteral("checkupdates");
    arguments << language;
    return arguments;
}

bool MainWindow::startUpdater(const QString& buildNumber, const QString& language, bool check)
{
    return QProcess::startDetached(QCoreApplication::applicationDirPath() + QLatin1String(kUpdaterProgram),
                                   updaterArguments(buildNumber, language, check));
}

void MainWindow::reInitialization() {}

bool MainWindow::signIn(const QStringList& arguments, QString& workId)
{
    workId.clear();
    ConnectorImpl* service = connector();
    if (!service) {
        DefaultLogger(kWarningLevel) << "Sign-in without a share connector" << endLine;
        return false;
    }
    if (!arguments.isEmpty())
        return signInForWork(*service, arguments, workId);
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kLicenseOrganization),
                       QLatin1String(kLicenseApplication));
    const QStringList users = settings.value(QLatin1String(kShareUsersKey)).toStringList();
    AbstractService::AuthInfo account = service->authInfo();
    bool remember = false;
    if (account.userName.isEmpty()) {
        SignInDlg dialog(this);
        dialog.setProperty("locale_share", true);
        dialog.setUsername(users.join(QLatin1Char('\n')));
        dialog.setRememberMe(settings.value(QLatin1String(kRememberKey), true).toBool());
        dialog.setPassword(decipherSharePassword(settings.value(QLatin1String(kPasswordKey)).toByteArray()));
        if (dialog.password().isEmpty() && dialog.exec() != QDialog::Accepted)
            return false;
        account.userName = dialog.username();
        account.password = dialog.password();
        remember = dialog.rememberMe();
    }
    if (!service->getShares(account.userName, account.password).ok) {
        if (VynCoreApplication::instance().confirmContinue(
                tr("No variable share found. Please check whether the account has expired."), QString(), this))
            openShareLoginPage();
        settings.remove(QLatin1String(kPasswordKey));
        service->setAuthInfo(AbstractService::AuthInfo());
        return false;
    }
    service->setAuthInfo(account);
    settings.setValue(QLatin1String(kShareUsersKey), withUserFirst(users, account.userName));
    const QByteArray stored = remember ? encipherSharePassword(account.password) : QByteArray();
    // A password the stored form cannot hold is not remembered.
    if (stored.isEmpty())
        settings.remove(QLatin1String(kPasswordKey));
    else
        settings.setValue(QLatin1String(kPasswordKey), stored);
    settings.setValue(QLatin1String(kRememberKey), remember);
    reInitialization();
    return true;
}

bool MainWindow::signInForWork(ConnectorImpl& service, const QStringList& arguments, QString& workId)
{
    const QUrlQuery query(arguments.join(QLatin1Char('&')));
    if (query.isEmpty())
        return false;
    auto item = [&query](const char* key) { return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
    const QString user = item("user");
    const QString work = item("work");
    const QString shareName = item("sharename");
    const QString queryPassword = item("password");
    QString server = item("url");

    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(), QString());
    settings.beginGroup(QLatin1String(kAuthorityGroup));
    const QDateTime now = QDateTime::currentDateTime();
    QString storedUser = settings.value(QLatin1String(kStoredUserKey)).toString();
    QString storedPassword = decipherSharePassword(settings.value(QLatin1String(kPasswordKey)).toByteArray());
    QDateTime storedTime = settings.value(QLatin1String(kStoredTimeKey), now).toDateTime();
    if (server.isEmpty())
        server = AbstractService::shareServerAddress(shareServerHost(), QLatin1String(kDefaultSharePort));
    if (!server.contains(QLatin1Char(':')))
        server += QLatin1Char(':') + QLatin1String(kDefaultSharePort);
    // A password in the query is used for this run only.
    if (!queryPassword.isEmpty()) {
        storedUser = user;
        storedPassword = queryPassword;
        storedTime = now;
    }

    SignInDlg dialog(this);
    dialog.setUsername(user);
    dialog.setPassword(QString());
    dialog.setSrvAddress(server);
    WorkService* session = service.workService();
    bool connected = false;
    bool silent = false;
    if (storedUser == user && storedTime.isValid() && qAbs(storedTime.secsTo(now)) <= kSilentSignInSeconds) {
        try {
            if (!service.connectServer(server))
                return false;
            connected = true;
            silent = session && !storedPassword.isEmpty()
                     && !session->login(storedUser, storedPassword, shareName).isEmpty();
            if (!silent)
                storedPassword.clear();
        } catch (const std::exception& error) {
            showSignInError(&error);
        } catch (...) {
            showSignInError(nullptr);
        }
        dialog.setPassword(storedPassword);
    }
    activateWindow();

    bool loggedIn = false;
    if (silent || dialog.exec() == QDialog::Accepted) {
        try {
            if (!connected && !service.connectServer(dialog.srvAddress()))
                return false;
            loggedIn = silent
                       || (session && !session->login(dialog.username(), dialog.password(), shareName).isEmpty());
            if (queryPassword.isEmpty()) {
                if (loggedIn) {
                    settings.setValue(QLatin1String(kPasswordKey), encipherSharePassword(dialog.password()));
                    settings.setValue(QLatin1String(kStoredTimeKey), QDateTime::currentDateTime());
                } else {
                    settings.setValue(QLatin1String(kPasswordKey), QString());
                    settings.setValue(QLatin1String(kStoredTimeKey), QDateTime());
                }
                settings.setValue(QLatin1String(kStoredUserKey), dialog.username());
                settings.setValue(QLatin1String(kStoredServerKey), dialog.srvAddress());
            }
            if (loggedIn)
                workId = work;
        } catch (const std::exception& error) {
            showSignInError(&error);
        } catch (...) {
            showSignInError(nullptr);
        }
    }
    if (session)
        session->disconnect();
    settings.endGroup();
    return loggedIn;
}

void MainWindow::onCheckUpdates()
{
    qInfo() << "MainWindow: update check requested";
}

void MainWindow::onlineHelp()
{
    httpRequest(QLatin1String(kHelpCommand));
}

void MainWindow::httpRequest(const QString& command)
{
    const VynCoreApplication& application = VynCoreApplication::instance();
    const QString product = QStringLiteral("%1-%2(%3)")
                                .arg(application.applicationShortName(), QCoreApplication::applicationVersion(),
                                     application.buildNumberStr());
    // Without a connector the help program is still asked, for no account.
    AbstractService::AuthInfo account;
    if (ConnectorImpl* service = connector())
        account = service->authInfo();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("callback"), QStringLiteral("sharestatus"));
    query.addQueryItem(QStringLiteral("tool"), command);
    query.addQueryItem(QStringLiteral("--email"), account.userName);
    query.addQueryItem(QStringLiteral("--share"), account.shareName);
    query.addQueryItem(QStringLiteral("--lang"), application.language());
    query.addQueryItem(QStringLiteral("--product"), product);
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QLatin1String(kHelpHost));
    url.setPort(helpServicePort());
    url.setPath(QStringLiteral("/"));
    url.setQuery(query);
    if (!m_helpNetwork)
        m_helpNetwork = new QNetworkAccessManager(this);
    m_helpReply = m_helpNetwork->get(QNetworkRequest(url));
    connect(m_helpReply, &QNetworkReply::finished, this, &MainWindow::httpRequestFinished);
    connect(m_helpReply, &QNetworkReply::readyRead, this, &MainWindow::httpReadyRead);
}

void MainWindow::httpReadyRead()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply)
        qDebug() << reply->readAll();
}

void MainWindow::httpRequestFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError)
        VynCoreApplication::instance().displayError(reply->errorString(), tr("Online Help Error"), nullptr);
    reply->deleteLater();
    if (m_helpReply == reply)
        m_helpReply = nullptr;
}

void MainWindow::onOpenShare()
{
    ConnectorImpl* service = connector();
    if (!service || !service->connectServer(QString()))
        return;
    QSettings settings;
    QStringList users = settings.value(QLatin1String(kShareUsersKey)).toStringList();
    const QString remembered = decipherSharePassword(settings.value(QLatin1String(kDownloadPasswordKey)).toByteArray());
    AbstractService::AuthInfo account = service->authInfo();

    bool signedIn = false;
    if (!remembered.isEmpty() && !users.isEmpty()) {
        account.userName = users.first();
        account.password = remembered;
        service->setAuthInfo(account);
        signedIn = service->getShares(account.userName, account.password).ok;
    }
    if (!signedIn) {
        SignInDlg dialog(this);
        dialog.setProperty("locale_share", true);
        dialog.setUsername(users.join(QLatin1Char('\n')));
        dialog.setRememberMe(settings.value(QLatin1String(kDownloadAutoLoginKey), true).toBool());
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (!dialog.username().isEmpty() && !dialog.password().isEmpty()) {
            account.userName = dialog.username();
            account.password = dialog.password();
            service->setAuthInfo(account);
            if (!service->getShares(account.userName, account.password).ok) {
                if (VynCoreApplication::instance().confirmContinue(
                        tr("No variable share found. Please check whether the account has expired."), QString(), this))
                    openShareLoginPage();
                return;
            }
            if (dialog.rememberMe()) {
                const QByteArray stored = encipherSharePassword(account.password);
                // A password the stored form cannot hold is not remembered, nor an older one kept.
                if (stored.isEmpty())
                    settings.remove(QLatin1String(kDownloadPasswordKey));
                else
                    settings.setValue(QLatin1String(kDownloadPasswordKey), stored);
                settings.setValue(QLatin1String(kDownloadAutoLoginKey), true);
                settings.setValue(QLatin1String(kShareUsersKey), withUserFirst(users, account.userName));
            }
        }
    }
    DownloadShareDialog download(this);
    download.setWindowTitle(QStringLiteral("%1: %2").arg(tr("Download from"), service->authInfo().userName));
    download.exec();
}

void MainWindow::onAboutVYN()
{
    QDesktopServices::openUrl(QUrl::fromUserInput(newsSiteHost()));
}

} // namespace VynSystem

// The splash screen draws the product information itself; messages are not drawn.
#include "gui/VynSplashScreen.h"

#include "core/VynCoreApplication.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

namespace VynSystem {

namespace {

constexpr int kDefaultIntervalMs = 5000;
constexpr double kOpacity = 0.9;
constexpr double kTextOpacity = 0.8;
constexpr double kFontScale = 1.2;
constexpr int kRowSpacing = 5;
constexpr int kNameLeft = 141;
constexpr int kNameTop = 113;
constexpr int kNameBottomOffset = 123;
constexpr int kBuildLeft = 25;
const char kSplashPicture[] = ":/images/splashscreen.png";
const char kFontFamily[] = "TIMES NEW ROMAN";

} // namespace

VynSplashScreen::VynSplashScreen(QWidget* parent)
    : VynSplashScreen(parent, QPixmap(QLatin1String(kSplashPicture)), Qt::WindowStaysOnTopHint)
{
}

VynSplashScreen::VynSplashScreen(QWidget* parent, const QPixmap& pixmap, Qt::WindowFlags flags)
    : QSplashScreen(pixmap, flags)
    , m_interval(kDefaultIntervalMs)
{
    // A splash screen is a top-level window: the parent only owns it.
    if (parent)
        setParent(parent, windowFlags());
    setWindowOpacity(kOpacity);
}

VynSplashScreen::~VynSplashScreen() = default;

void VynSplashScreen::setInterval(int milliseconds)
{
    m_interval = milliseconds;
}

void VynSplashScreen::show()
{
    QTimer::singleShot(m_interval, this, &QWidget::close);
    QSplashScreen::show();
    showMessage(QString(), Qt::AlignLeft, Qt::black);
}

void VynSplashScreen::drawContents(QPainter* painter)
{
    drawProductInfo(this, painter);
}

void VynSplashScreen::drawProductInfo(QWidget* widget, QPainter* painter)
{
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(kFontScale * font.pointSize());
    font.setFamily(QLatin1String(kFontFamily));
    painter->setFont(font);
    painter->setOpacity(kTextOpacity);
    QPen pen = painter->pen();
    pen.setColor(Qt::white);
    pen.setWidth(0);
    painter->setPen(pen);
    const int rowHeight = font.pointSize() + kRowSpacing;
    const int width = widget->width();

    const VynCoreApplication& application = VynCoreApplication::instance();
    QString name = application.fullName();
    const QString shortName = application.applicationShortName();
    const int start = name.indexOf(shortName);
    if (start > 0)
        name = name.mid(start);
    QString secondLine;
    const int parenthesis = name.indexOf(QLatin1Char('('));
    if (parenthesis >= 0) {
        const QStringList pieces = name.split(QLatin1Char('('));
        name = pieces.at(0);
        secondLine = QLatin1Char('(') + pieces.at(1);
    }

    QFont large = font;
    large.setPointSizeF(2 * font.pointSizeF());
    painter->setFont(large);
    const int nameBottom = large.pointSize() + kNameBottomOffset;
    painter->drawText(QRect(QPoint(kNameLeft, kNameTop), QPoint(width, nameBottom)), Qt::AlignLeft | Qt::AlignVCenter,
                      name);
    const int indent = kNameLeft + QFontMetrics(large).horizontalAdvance(shortName + QLatin1Char(' '));
    painter->setFont(font);
    int row = nameBottom;
    if (!secondLine.isEmpty()) {
        painter->drawText(QRect(QPoint(indent, nameBottom), QPoint(width, nameBottom + rowHeight)),
                          Qt::AlignLeft | Qt::AlignVCenter, secondLine);
        row = nameBottom + rowHeight;
    }
    const QString build =
        QCoreApplication::translate("VynSystem::VynSplashScreen", "build %1").arg(application.buildNumberStr());
    painter->drawText(QRect(QPoint(kBuildLeft, row + rowHeight), QPoint(width, row + 2 * rowHeight)),
                      Qt::AlignLeft | Qt::AlignVCenter, build);
}

} // namespace VynSystem

// Status-bar labels show one line; the full text stays in the tool tip.
#include "gui/VynLabel.h"

#include "core/Utility.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace VynSystem {

namespace {

constexpr int kMinimumWidth = 1;
constexpr int kMaximumHeight = 20;
constexpr int kEllipsisLength = 3;
constexpr char kRunSeparator = '$';

} // namespace

VynLabel::VynLabel()
    : QLabel(nullptr)
{
    setMinimumWidth(kMinimumWidth);
    setMaximumHeight(kMaximumHeight);
    setWordWrap(false);
}

VynLabel::~VynLabel() = default;

void VynLabel::setText(const QString& text)
{
    if (text.isEmpty()) {
        QLabel::setText(text);
        return;
    }
    QTextDocument document;
    document.setHtml(text);
    const QString plain = document.toPlainText();
    const QFontMetrics metrics(font());
    if (metrics.horizontalAdvance(plain) <= width()) {
        QLabel::setText(text);
        return;
    }
    // Cut the runs between tags to the length of the elided plain text, keeping the
    // "..." Qt would show.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    const QStringList runs = text.split(tag, Qt::SkipEmptyParts);
    const int keep = metrics.elidedText(plain, Qt::ElideRight, width()).length() - kEllipsisLength;
    const QString joined = runs.join(QLatin1Char(kRunSeparator)).left(std::max(keep, 0));
    QStringList pieces = joined.split(QLatin1Char(kRunSeparator));
    pieces.last() += QLatin1String("...");
    if (pieces.size() % 2 != 0)
        pieces.append(QString());
    QString html = toHtml(pieces);
    html.remove(QLatin1String("<br>"));
    QLabel::setText(html);
}

void VynLabel::telescopic(int)
{
    QString text = toolTip();
    text.remove(QLatin1String("<br>"));
    setText(text);
}

void VynLabel::resizeEvent(QResizeEvent*)
{
    telescopic(width());
}

} // namespace VynSystem

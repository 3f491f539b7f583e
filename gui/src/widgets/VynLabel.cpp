// Status-bar labels show one line; the full text stays in the tool tip.
#include "gui/VynLabel.h"

#include <QFontMetrics>
#include <QTextDocument>

namespace VynSystem {

namespace {

constexpr int kMinimumWidth = 1;
constexpr int kMaximumHeight = 20;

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
    QLabel::setText(metrics.elidedText(plain, Qt::ElideRight, width()));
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

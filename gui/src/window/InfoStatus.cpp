// Item tables of the readouts panel: a format and a cell per item, a width per cell.
// Item numbers are lowest-bit indices of the flags.
#include "gui/InfoStatus.h"

#include "core/Utility.h"
#include "core/VynLocale.h"

#include <geometry/Point2D.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <atomic>

namespace VynSystem {

namespace {

constexpr int kLockItem = 18;
constexpr int kProgressItem = 19;
constexpr int kLockCell = 6;
constexpr int kProgressCell = 0;
constexpr int kCollapsedWidth = 1;
constexpr int kLockWidth = 12;
constexpr int kProgressMaximum = 100;
constexpr int kProgressHeight = 14;
constexpr int kProgressWidth = 140;
constexpr unsigned kAllItems = (1u << InfoStatus::kItemCount) - 1u;
constexpr int kMinimumDigits = 3;
constexpr int kMaximumExtraDigits = 3;
const char kLockStyle[] = "background: url(:/images/actions/lock_filled.png) center no-repeat;";

struct Format {
    const char* text;
    bool translated;
};

constexpr std::array<Format, InfoStatus::kItemCount> kFormats = {{
    {"X:%1", false},        {"Y:%1", false},       {"dX:%1", false},   {"dY:%1", false},
    {"Dist:%1", true},      {"Angle:%1", true},    {"Angle X:%1", true}, {"Open.:%1", true},
    {"Length:%1", true},    {"Depth %1", true},    {"Radius:%1", true},  {"Size:%1", true},
    {"Unit:%1", true},      {"%1", false},         {"Medium:%1", true},  {"Sizes:%1", true},
    {"Width:%1", true},     {"Height:%1", true},   {"", false},          {"", false},
    {"<font color='red'>%1</font>", false},
}};

constexpr std::array<int, InfoStatus::kItemCount> kItemCell = {4, 5, 1, 3, 0, 3, 1, 0, 3, 1, 3,
                                                                0, 9, 2, 7, 8, 3, 1, 6, 0, 10};
constexpr std::array<int, InfoStatus::kCellCount> kCellWidth = {85, 85, 1, 85, 70, 70, kLockWidth, 70, 70, 60, 70};

std::vector<QString> buildFormats()
{
    std::vector<QString> formats;
    for (const Format& format : kFormats)
        formats.push_back(format.translated ? QCoreApplication::translate("VynSystem::InfoStatus", format.text)
                                            : QString::fromLatin1(format.text));
    return formats;
}

std::vector<QString>& sharedFormats()
{
    static std::vector<QString> formats = buildFormats();
    return formats;
}

int itemOf(unsigned flags)
{
    return Utility::lowestBitSet(flags);
}

} // namespace

InfoStatus::InfoStatus(QWidget* parent)
    : QWidget(parent)
    , m_texts(std::size_t(kItemCount))
    , m_progress(new QProgressBar(this))
{
    auto* layout = new QHBoxLayout(this);
    m_progress->setRange(0, kProgressMaximum);
    m_progress->setMaximumHeight(kProgressHeight);
    m_progress->setFixedWidth(kProgressWidth);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->hide();
    layout->addWidget(m_progress);
    for (int index = 0; index < kCellCount; ++index) {
        auto* label = new QLabel(this);
        label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        label->setFixedWidth(index == kLockCell ? kLockWidth : kCollapsedWidth);
        if (index == 0)
            layout->insertWidget(0, label);
        else
            layout->addWidget(label);
        m_labels.push_back(label);
    }
    sharedFormats();
}

InfoStatus::~InfoStatus() = default;

unsigned InfoStatus::itemFlags(unsigned flags)
{
    if (flags != 0 && (flags & ~kAllItems) == 0)
        return flags;
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true))
        qWarning().noquote() << "InfoStatus: ignoring flags that name no item:" << Qt::hex << (flags & ~kAllItems);
    return flags & kAllItems;
}

void InfoStatus::setMousePos(const GeoPoint2D& position)
{
    showItem(PositionX, position.x(), true);
    showItem(PositionY, position.y(), true);
}

bool InfoStatus::higherItemShownInCell(int item) const
{
    for (int other = item + 1; other < kItemCount; ++other) {
        if (kItemCell[std::size_t(other)] == kItemCell[std::size_t(item)] && (m_shown & (1u << other)))
            return true;
    }
    return false;
}

bool InfoStatus::lowerItemShownInCell(int item) const
{
    for (int other = 0; other < item; ++other) {
        if (kItemCell[std::size_t(other)] == kItemCell[std::size_t(item)] && (m_shown & (1u << other)))
            return true;
    }
    return false;
}

void InfoStatus::showItem(ItemFlag requested, const QString& text)
{
    const auto item = ItemFlag(itemFlags(requested));
    if (item == 0)
        return;
    if (item == Progress) {
        m_progress->setFormat(text);
        return;
    }
    m_shown |= unsigned(item);
    const int index = itemOf(item);
    m_texts[std::size_t(index)] = sharedFormats()[std::size_t(index)].arg(text, 0, QLatin1Char(' '));
    if (higherItemShownInCell(index))
        return;
    const int cellIndex = kItemCell[std::size_t(index)];
    QLabel* label = cell(cellIndex);
    label->setFixedWidth(kCellWidth[std::size_t(cellIndex)]);
    label->setText(m_texts[std::size_t(index)]);
    if (label->isHidden())
        label->show();
}

void InfoStatus::showItem(ItemFlag requested, int value)
{
    const auto item = ItemFlag(itemFlags(requested));
    if (item == 0)
        return;
    if (item == Progress) {
        m_progress->show();
        m_progress->setValue(value);
        return;
    }
    if (item == Lock) {
        cell(kLockCell)->setStyleSheet(value != 0 ? QString::fromLatin1(kLockStyle) : QString());
        m_shown |= Lock;
        cell(kLockCell)->setFixedWidth(kLockWidth);
        return;
    }
    showItem(item, QString::number(value, 10));
}

void InfoStatus::showItem(ItemFlag requested, double value, bool isLength)
{
    const auto item = ItemFlag(itemFlags(requested));
    if (item == 0)
        return;
    const VynLocale locale;
    const int digits = std::min(locale.precision(), kMaximumExtraDigits) + kMinimumDigits;
    const double shown = isLength ? locale.lengthUnit().fromCentimeter(value) : value;
    showItem(item, locale.toString(shown, 'g', digits));
}

void InfoStatus::clearItems(ItemFlags items)
{
    const unsigned flags = itemFlags(unsigned(items));
    for (int index = 0; index < kItemCount; ++index) {
        const unsigned bit = 1u << index;
        if (!(flags & bit))
            continue;
        if (index == kProgressItem) {
            m_progress->hide();
        } else if (index == kLockItem) {
            cell(kLockCell)->setStyleSheet(QString());
            m_shown &= ~bit;
        } else if (m_shown & bit) {
            m_shown &= ~bit;
            if (!lowerItemShownInCell(index))
                cell(kItemCell[std::size_t(index)])->clear();
        }
        cell(kItemCell[std::size_t(index)])->setFixedWidth(kCollapsedWidth);
    }
}

void InfoStatus::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        sharedFormats() = buildFormats();
}

} // namespace VynSystem

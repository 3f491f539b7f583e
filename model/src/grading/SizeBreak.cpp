// Size breaks, their process-wide name and colour table, and the size number's
// stream form.
#include "model/SizeBreak.h"
#include "model/SizeNumber.h"

#include "core/VynErrors.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QVariant>

#include <array>

namespace VynSystem {

namespace {

const char* const kNamesKey = "grading/break_names";
const char* const kColorsKey = "grading/break_colors";

const char* const kDefaultNames[SizeBreak::kBreakCount] = {
    QT_TRANSLATE_NOOP("VynSystem::SizeBreak", "X-Small"), QT_TRANSLATE_NOOP("VynSystem::SizeBreak", "Small"),
    QT_TRANSLATE_NOOP("VynSystem::SizeBreak", "Medium"), QT_TRANSLATE_NOOP("VynSystem::SizeBreak", "Large"),
    QT_TRANSLATE_NOOP("VynSystem::SizeBreak", "X-Large")};

// The medium break has no colour of its own: its sizes keep theirs.
const char* const kDefaultColors[SizeBreak::kBreakCount] = {"#FF81BF", "#FFA64A", "", "#00CC99",
                                                            "#036ACC"};

bool isBreakIndex(int index) { return index >= 0 && index < SizeBreak::kBreakCount; }

QColor colorFromSetting(const QVariant& value)
{
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    const QString text = value.toString();
    return text.isEmpty() ? QColor() : QColor(text);
}

// An invalid colour is stored as an empty text so that it reads back invalid.
QString colorToSetting(const QColor& color) { return color.isValid() ? color.name(QColor::HexArgb) : QString(); }

class BreakTable {
public:
    static BreakTable& instance()
    {
        static BreakTable table;
        return table;
    }

    QString name(int index)
    {
        QMutexLocker lock(&m_mutex);
        return m_names[index];
    }
    QColor color(int index)
    {
        QMutexLocker lock(&m_mutex);
        return m_colors[index];
    }
    void setNames(const QStringList& names)
    {
        QMutexLocker lock(&m_mutex);
        for (int i = 0; i < SizeBreak::kBreakCount; ++i)
            m_names[i] = names.at(i);
    }
    void setColors(const QListEx<QColor>& colors)
    {
        QMutexLocker lock(&m_mutex);
        for (int i = 0; i < SizeBreak::kBreakCount; ++i)
            m_colors[i] = colors.at(i);
    }

private:
    BreakTable()
    {
        for (int i = 0; i < SizeBreak::kBreakCount; ++i) {
            m_names[i] = SizeBreak::tr(kDefaultNames[i]);
            m_colors[i] = colorFromSetting(QString::fromLatin1(kDefaultColors[i]));
        }
        QSettings settings;
        const QStringList names = settings.value(kNamesKey).toStringList();
        if (names.size() == SizeBreak::kBreakCount) {
            for (int i = 0; i < SizeBreak::kBreakCount; ++i)
                m_names[i] = names.at(i);
        }
        const QVariantList colors = settings.value(kColorsKey).toList();
        if (colors.size() == SizeBreak::kBreakCount) {
            for (int i = 0; i < SizeBreak::kBreakCount; ++i)
                m_colors[i] = colorFromSetting(colors.at(i));
        }
    }

    QMutex m_mutex;
    std::array<QString, SizeBreak::kBreakCount> m_names;
    std::array<QColor, SizeBreak::kBreakCount> m_colors;
};

} // namespace

const SizeBreak SizeBreak::xsmall(0);
const SizeBreak SizeBreak::small(1);
const SizeBreak SizeBreak::medium(2);
const SizeBreak SizeBreak::large(3);
const SizeBreak SizeBreak::xlarge(4);

QString SizeBreak::toString() const
{
    if (!isBreakIndex(m_index))
        return QString();
    const QString name = BreakTable::instance().name(m_index);
    return name.isEmpty() ? defaultToString() : name;
}

QColor SizeBreak::color() const
{
    if (!isBreakIndex(m_index))
        return QColor(Qt::black);
    return BreakTable::instance().color(m_index);
}

QString SizeBreak::defaultToString() const
{
    return isBreakIndex(m_index) ? tr(kDefaultNames[m_index]) : QString();
}

QColor SizeBreak::defaultColor() const
{
    return isBreakIndex(m_index) ? colorFromSetting(QString::fromLatin1(kDefaultColors[m_index]))
                                 : QColor(Qt::black);
}

const std::vector<SizeBreak>& SizeBreak::all()
{
    static const std::vector<SizeBreak> breaks{xsmall, small, medium, large, xlarge};
    return breaks;
}

void SizeBreak::setNames(const QStringList& names)
{
    if (names.size() != kBreakCount)
        return;
    BreakTable::instance().setNames(names);
    QSettings().setValue(kNamesKey, names);
}

void SizeBreak::setColors(const QListEx<QColor>& colors)
{
    if (colors.size() != kBreakCount)
        return;
    BreakTable::instance().setColors(colors);
    QStringList stored;
    for (const QColor& color : colors)
        stored << colorToSetting(color);
    QSettings().setValue(kColorsKey, stored);
}

void SizeBreak::read(QDataStream& stream)
{
    qint8 index = 0;
    stream >> index;
    if (stream.status() != QDataStream::Ok)
        VYN_THROW(FormatError, QCoreApplication::translate("Detail", "Invalid file format"));
    // An index outside the table would later index the name and colour arrays.
    if (!isBreakIndex(index))
        VYN_THROW(FormatError, tr("Invalid size break index %1.").arg(int(index)));
    m_index = index;
}

void SizeBreak::write(QDataStream& stream) const
{
    stream << qint8(m_index);
}

QDataStream& operator<<(QDataStream& stream, const SizeBreak& sizeBreak)
{
    sizeBreak.write(stream);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, SizeBreak& sizeBreak)
{
    sizeBreak.read(stream);
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const SizeNumber& number)
{
    return stream << number.value();
}

QDataStream& operator>>(QDataStream& stream, SizeNumber& number)
{
    qint32 value = 0;
    stream >> value;
    if (stream.status() != QDataStream::Ok)
        VYN_THROW(FormatError, QCoreApplication::translate("Detail", "Invalid file format"));
    number = SizeNumber(value);
    return stream;
}

} // namespace VynSystem

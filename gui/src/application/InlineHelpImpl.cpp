// Help lines in the status bar. Each label has one clearing timer: a timed line
// restarts it, a lasting line stops it, so an old timer never clears a newer line.
#include "gui/src/application/InlineHelpImpl.h"

#include "gui/MainWindow.h"
#include "gui/VynLabel.h"

#include "core/Utility.h"
#include "core/VynCoreApplication.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <array>

namespace VynSystem {

namespace {

constexpr InfoLevel kDefaultLevel = 2;
constexpr InfoDuration kDefaultDuration = 1;
// Display time of the timed durations 0, 1 and 2; any other duration lasts.
constexpr std::array<int, 3> kDisplayMilliseconds = {2000, 5000, 10000};
const char kLineBreak[] = "<br>";
const char kClearTimerName[] = "inlineHelpClearTimer";

bool onGuiThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

QTimer& clearTimerOf(VynLabel& label)
{
    auto* timer = label.findChild<QTimer*>(QLatin1String(kClearTimerName), Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(&label);
        timer->setObjectName(QLatin1String(kClearTimerName));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, &label, &QLabel::clear);
    }
    return *timer;
}

void showOnGuiThread(const QString& text, InfoDuration duration)
{
    auto* window = qobject_cast<MainWindow*>(VynCoreApplication::instance().mainWindow());
    VynLabel* label = window ? window->inlineHelpLabel() : nullptr;
    if (!label)
        return;
    QString shown = text;
    shown.remove(QLatin1String(kLineBreak));
    QTimer& timer = clearTimerOf(*label);
    if (duration >= 0 && duration < int(kDisplayMilliseconds.size())) {
        label->setText(shown);
        timer.start(kDisplayMilliseconds[std::size_t(duration)]);
        return;
    }
    timer.stop();
    label->setToolTip(text);
    label->setText(shown);
}

} // namespace

InlineHelpImpl::InlineHelpImpl()
    : InlineHelp(kDefaultLevel, kDefaultDuration)
{
}

InlineHelpImpl::~InlineHelpImpl() = default;

InlineHelpImpl& InlineHelpImpl::forCurrentThread()
{
    if (onGuiThread()) {
        static InlineHelpImpl guiHelp;
        return guiHelp;
    }
    thread_local InlineHelpImpl threadHelp;
    return threadHelp;
}

void InlineHelpImpl::show(const QString& text, InfoDuration duration)
{
    if (onGuiThread()) {
        showOnGuiThread(text, duration);
        return;
    }
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [text, duration] { showOnGuiThread(text, duration); }, Qt::QueuedConnection);
}

void InlineHelpImpl::printLine(const std::u16string& line)
{
    show(Utility::stringConvert(line), duration());
}

} // namespace VynSystem

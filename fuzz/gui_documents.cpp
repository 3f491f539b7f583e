// Small documents the GUI framework reads from outside: the announcement XML of the
// news check, the recovery information JSON ("<F>.vynbkinfo") of the recovery panel
// and the password header line of a protected document. The first byte picks the reader.
#include "FuzzSupport.h"

#include "gui/AutoRecoveryWidget.h"
#include "gui/CheckNews.h"
#include "gui/ProtectedFileOpenDialog.h"

#include <QApplication>

using namespace VynSystem;

namespace {

enum Reader { AnnouncementReader, RecoveryInfoReader, PasswordHeaderReader, ReaderCount };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VynFuzz::silenceQtMessages();
    VynFuzz::ensureApplication<QApplication>();
    const VynFuzz::Input input(data, size);
    VynFuzz::refusalsAllowed([&] {
        switch (input.choice % ReaderCount) {
        case AnnouncementReader:
            CheckNews::announcementFrom(input.bytes);
            break;
        case RecoveryInfoReader: {
            QString documentPath;
            AutoRecoveryWidget::documentPathFromInfo(input.bytes, &documentPath);
            break;
        }
        case PasswordHeaderReader: {
            QByteArray marker;
            const QString line = QString::fromUtf8(input.bytes);
            if (ProtectedFileOpenDialog::readHeaderLine(line, &marker)
                == ProtectedFileOpenDialog::HeaderAsk::Password)
                ProtectedFileOpenDialog::passwordOpens(marker, line.section(QLatin1Char(' '), 2));
            break;
        }
        }
    });
    return 0;
}

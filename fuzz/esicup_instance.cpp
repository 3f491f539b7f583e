// ESICUP strip-packing instances (XML) as the nesting bench and the nester's tests
// read them: the whole input is the instance file, read from a buffer.
#include "FuzzSupport.h"

#include "nesting/bench/EsicupInstance.h"

#include <QBuffer>

using namespace VynSystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VynFuzz::silenceQtMessages();
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    VynNester::EsicupInstance instance;
    QString error;
    VynFuzz::refusalsAllowed([&] {
        if (readEsicupInstance(buffer, instance, error))
            VynNester::repeatedPieces(instance.pieces, 2);
    });
    return 0;
}

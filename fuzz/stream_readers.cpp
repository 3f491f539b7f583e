// Binary stream readers of the core and the model: texts and skippers of older
// bodies, rectangles, grain line, size breaks and numbers, grading sizes and nests,
// the typed index table, trait options, older preference texts and stored values.
// Each reads from a fresh stream set up as the document reader sets it up.
#include "FuzzSupport.h"

#include "core/JsonFormat.h"
#include "core/StreamHelpers.h"
#include "core/VariantStream.h"
#include "geometry/Rectangle.h"
#include "model/Document.h"
#include "model/GradingNest.h"
#include "model/GradingSize.h"
#include "model/GrainLineInfo.h"
#include "model/LineTraits.h"
#include "model/OldPreference.h"
#include "model/SizeBreak.h"
#include "model/SizeNumber.h"
#include "model/TypedIndex.h"

#include <functional>
#include <vector>

using namespace VynSystem;

namespace {

// Texts of files before the Unicode version are byte strings.
constexpr int kOlderTextVersion = kUnicodeStringVersion - 1;

template <typename T>
std::function<void(QDataStream&)> readInto()
{
    return [](QDataStream& stream) {
        T value;
        stream >> value;
    };
}

const std::vector<std::function<void(QDataStream&)>>& readers()
{
    static const std::vector<std::function<void(QDataStream&)>> all = {
        [](QDataStream& s) { readString(s, kOlderTextVersion); },
        [](QDataStream& s) { readString(s, kUnicodeStringVersion); },
        [](QDataStream& s) { ValueSkipper<bool>()(s); },
        [](QDataStream& s) {
            GeoRectangle rectangle;
            readRectangle(s, &rectangle);
        },
        readInto<GrainLineInfo>(),
        readInto<SizeBreak>(),
        readInto<SizeNumber>(),
        readInto<GradingSize>(),
        readInto<GradingNest>(),
        readInto<TableIndex>(),
        [](QDataStream& s) { PairGeometrical::skip(s); },
        readInto<t_Options_Traits>(),
        [](QDataStream& s) { OldPreference::readFromPascalString(s); },
        [](QDataStream& s) { OldPreference::readFromStdString(s); },
        [](QDataStream& s) { OldPreference::readStringList(s); },
        [](QDataStream& s) { OldPreference::readTextList(s); },
        // Settings store values, then extension data values (user types allowed).
        [](QDataStream& s) {
            s.setVersion(QDataStream::Qt_5_15);
            readCheckedVariantMap(s);
        },
        [](QDataStream& s) {
            s.setVersion(QDataStream::Qt_4_5);
            VariantReadRules rules;
            rules.acceptUserTypes = true;
            readCheckedVariant(s, rules);
        },
        [](QDataStream& s) { vynFileType(s); },
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VynFuzz::silenceQtMessages();
    const VynFuzz::Input input(data, size);
    const auto& all = readers();
    const auto& read = all[input.choice % all.size()];
    QDataStream stream(input.bytes);
    Document::initStream(stream);
    VynFuzz::refusalsAllowed([&] { read(stream); });
    return 0;
}

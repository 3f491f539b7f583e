// The public face of the local nester: a process-wide engine that lays flat
// pieces out on plot frames of a given width, on the caller's (GUI) thread,
// letting the event loop run between pieces so a cancel request can arrive.
#pragma once

#include "nesting/nester/SimpleNestData.h"
#include "nesting/nester/VynNesterGlobal.h"

namespace VynSystem {
namespace VynNester {

class VYNNESTER_EXPORT VynNesterEngine {
public:
    static VynNesterEngine* instance();

    VynNesterEngine(const VynNesterEngine& other) = default;
    VynNesterEngine& operator=(const VynNesterEngine& other) = default;

    bool isNesting() const { return m_nesting; }
    bool forceQuitNesting() { return m_quitNesting; }
    // Set by the caller's cancel operation; only the caller clears it.
    void setForceQuitNesting(bool quit) { m_quitNesting = quit; }
    // The label margins of the current call's piece at index; zero outside the list.
    QVector4D textBoundOffset(int index) const;

    // Frames of a fixed length (length <= 0: one frame of unlimited length),
    // gap kept between pieces, frames width wide.
    SimpleOutput simpleNest(const QListEx<SimpleInPiece>& pieces, float gap, float length, float width);
    // As simpleNest, but every frame is cut to the longest piece that opens it.
    SimpleOutput simpleNestAutoCut(const QListEx<SimpleInPiece>& pieces, float gap, float length, float width);
    // Every group gets frames of its own.
    SimpleOutput simpleNestFrameBySize(QListEx<QListEx<SimpleInPiece>> groups, float gap, float length, float width,
                                       bool autoCut);

private:
    friend struct VynNesterEngineTester;
    enum class Mode { Plain, AutoCut, FrameBySize };

    VynNesterEngine() = default;
    ~VynNesterEngine() = default;

    SimpleOutput nest(const QListEx<QListEx<SimpleInPiece>>& groups, float gap, float length, float width, Mode mode,
                      bool autoCut);
    void sortOutputPieceByX(SimpleOutput& output);

    bool m_nesting = false;
    bool m_quitNesting = false;
    QListEx<QVector4D> m_textBounds;
};

} // namespace VynNester
} // namespace VynSystem

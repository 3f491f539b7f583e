// Where the search editor puts its button: vertically centred at the right end,
// reaching 2 pixels past the editor's last column; typed text keeps clear of it.
#pragma once

#include <QRect>

namespace VynSystem {

constexpr int kSearchButtonOverhangPixels = 2;
constexpr int kSearchTextGapPixels = 4;

inline QRect searchButtonGeometry(const QRect& editor, const QSize& buttonHint)
{
    return QRect(editor.right() + kSearchButtonOverhangPixels - buttonHint.width(),
                 static_cast<int>((editor.height() - buttonHint.height()) * 0.5), buttonHint.width(),
                 buttonHint.height());
}

inline int searchTextRightMargin(const QSize& buttonHint)
{
    return buttonHint.width() + kSearchTextGapPixels;
}

} // namespace VynSystem

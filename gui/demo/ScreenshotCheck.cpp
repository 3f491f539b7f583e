// Measures the demo's screenshot: the square's width at zoom 1 in centimetres, grid
// lines against the rulers' whole-centimetre ticks, the y axis pointing up, and the
// panels beside the window: tool images in the tool box and the tool bar, keypad
// buttons in their grid cells and spans, and the follow dialog.
// usage: VynGuiDemoCheck SCREENSHOT.png DEMO_OUTPUT.txt
#include <QColor>
#include <QFile>
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kCentimetersPerInch = 2.5396825396825;
constexpr double kSquareSideCm = 10.0;
constexpr double kWidthTolerancePixels = 2.0;
// Ruler ticks of whole centimetres are at least 7 pixels long; shorter ticks end before.
constexpr int kWholeTickDepth = 6;
constexpr double kGridColumnShare = 0.2;
constexpr int kTickTolerancePixels = 1;
// Labels of the vertical ruler sit just above their tick, left of the minor ticks.
constexpr int kLabelRows = 10;
constexpr int kMinorTickReach = 8;
constexpr int kLabelInkLightness = 160;

int failures = 0;

void check(bool condition, const QString& what)
{
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", qPrintable(what));
    if (!condition)
        ++failures;
}

bool isColour(const QColor& c, int red, int green, int blue)
{
    return std::abs(c.red() - red) < 40 && std::abs(c.green() - green) < 40 && std::abs(c.blue() - blue) < 40;
}

QRect boundsOf(const QImage& image, const QRect& area, int red, int green, int blue)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isColour(image.pixelColor(x, y), red, green, blue))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int inkWidthInRow(const QImage& image, int row, int left, int right, int red, int green, int blue)
{
    int count = 0;
    for (int x = left; x <= right; ++x)
        count += isColour(image.pixelColor(x, row), red, green, blue) ? 1 : 0;
    return count;
}

// A pixel of the grid: grey, neither the background nor a shape.
bool isGridInk(const QColor& c, const QColor& background)
{
    return c != background && c.red() == c.green() && c.green() == c.blue();
}

QRect parseRect(const QString& text, const QString& name)
{
    const QRegularExpression pattern(name + QStringLiteral(": (-?\\d+) (-?\\d+) (\\d+) (\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QRect();
    return QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                 match.captured(4).toInt());
}

std::vector<int> gridColumns(const QImage& image, const QRect& view, const QColor& background)
{
    std::vector<int> columns;
    for (int x = view.left(); x <= view.right(); ++x) {
        int ink = 0;
        for (int y = view.top(); y <= view.bottom(); ++y)
            ink += isGridInk(image.pixelColor(x, y), background) ? 1 : 0;
        if (ink > view.height() * kGridColumnShare)
            columns.push_back(x);
    }
    return columns;
}

std::vector<int> gridRows(const QImage& image, const QRect& view, const QColor& background)
{
    std::vector<int> rows;
    for (int y = view.top(); y <= view.bottom(); ++y) {
        int ink = 0;
        for (int x = view.left(); x <= view.right(); ++x)
            ink += isGridInk(image.pixelColor(x, y), background) ? 1 : 0;
        if (ink > view.width() * kGridColumnShare)
            rows.push_back(y);
    }
    return rows;
}

bool nearTick(int position, const std::vector<int>& ticks)
{
    for (int tick : ticks)
        if (std::abs(tick - position) <= kTickTolerancePixels)
            return true;
    return false;
}

// Ink of the sample plug-ins' images: tools are drawn in dark grey, the Rotate key in
// blue and the Gap key in red.
bool hasInk(const QImage& image, const QRect& area, int red, int green, int blue)
{
    return !boundsOf(image, area.intersected(image.rect()), red, green, blue).isNull();
}

bool near(int a, int b)
{
    return std::abs(a - b) <= kTickTolerancePixels;
}

void checkPanels(const QImage& image, const QString& output)
{
    const QRect toolBar = parseRect(output, QStringLiteral("tool bar"));
    const QRect toolBox = parseRect(output, QStringLiteral("tool box"));
    const QRect keypad = parseRect(output, QStringLiteral("keypad"));
    const QRect follow = parseRect(output, QStringLiteral("follow dialog"));
    const QRect rotate = parseRect(output, QStringLiteral("key Rotate"));
    const QRect flip = parseRect(output, QStringLiteral("key Flip"));
    const QRect gap = parseRect(output, QStringLiteral("key Gap"));
    const QRect nudge = parseRect(output, QStringLiteral("key Nudge"));
    check(!toolBar.isNull() && hasInk(image, toolBar, 50, 50, 60), QStringLiteral("the tool bar shows tool images"));
    check(!toolBox.isNull() && hasInk(image, toolBox, 50, 50, 60), QStringLiteral("the tool box shows tool images"));
    check(!keypad.isNull() && image.rect().contains(keypad), QStringLiteral("the keypad panel is on the screen"));
    check(!follow.isNull() && image.rect().contains(follow), QStringLiteral("the follow dialog is on the screen"));
    check(!rotate.isNull() && hasInk(image, rotate, 40, 90, 200), QStringLiteral("the Rotate key shows its image"));
    check(!gap.isNull() && hasInk(image, gap, 200, 50, 40), QStringLiteral("the Gap key shows its image"));
    // Rotate spans the columns of Gap and Nudge; Flip spans the rows of Rotate and Gap.
    check(near(rotate.left(), gap.left()) && near(rotate.right(), nudge.right()) && rotate.bottom() < gap.top(),
          QStringLiteral("Rotate spans two columns above Gap and Nudge"));
    check(near(flip.top(), rotate.top()) && near(flip.bottom(), gap.bottom()) && flip.left() > nudge.right(),
          QStringLiteral("Flip spans two rows right of them"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png DEMO_OUTPUT.txt\n", argv[0]);
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    QFile outputFile(QString::fromLocal8Bit(argv[2]));
    if (image.isNull() || !outputFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the screenshot or the demo's output\n");
        return 2;
    }
    const QString output = QString::fromUtf8(outputFile.readAll());
    const QRegularExpressionMatch dpiMatch = QRegularExpression(QStringLiteral("logical DPI: ([0-9.]+)")).match(output);
    const QRect horizontal = parseRect(output, QStringLiteral("horizontal ruler"));
    const QRect vertical = parseRect(output, QStringLiteral("vertical ruler"));
    const QRect view = parseRect(output, QStringLiteral("view"));
    if (!dpiMatch.hasMatch() || horizontal.isNull() || vertical.isNull() || view.isNull()) {
        std::fprintf(stderr, "the demo's output lacks the DPI or the layout\n");
        return 2;
    }
    const double dpi = dpiMatch.captured(1).toDouble();

    // The square is red, the rectangle blue, the triangle green; all stand on y = 0.
    const QRect square = boundsOf(image, view, 255, 0, 0);
    const QRect rectangle = boundsOf(image, view, 0, 0, 255);
    const QRect triangle = boundsOf(image, view, 0, 255, 0);
    const double expectedWidth = kSquareSideCm * dpi / kCentimetersPerInch;
    check(std::fabs(square.width() - expectedWidth) <= kWidthTolerancePixels,
          QStringLiteral("square is %1 px wide, expected %2 +- 2").arg(square.width()).arg(expectedWidth, 0, 'f', 1));
    check(std::abs(square.height() - square.width()) <= 2, QStringLiteral("square is square"));
    check(std::abs(rectangle.bottom() - square.bottom()) <= 1 && rectangle.top() < square.top(),
          QStringLiteral("the taller rectangle rises above the square from the same base line"));
    const int apexRow = triangle.top() + 2;
    const int baseRow = triangle.bottom() - 2;
    check(inkWidthInRow(image, apexRow, triangle.left(), triangle.right(), 0, 255, 0)
              < inkWidthInRow(image, baseRow, triangle.left(), triangle.right(), 0, 255, 0),
          QStringLiteral("the triangle points up"));

    // Whole-centimetre ticks of the rulers, and the grid lines of the view.
    const QColor background = image.pixelColor(view.left() + 1, view.bottom() - 1);
    const QColor rulerInk = image.pixelColor(horizontal.left(), horizontal.top()); // the top line
    std::vector<int> columnTicks;
    for (int x = horizontal.left(); x <= horizontal.right(); ++x)
        if (image.pixelColor(x, horizontal.top() + kWholeTickDepth) == rulerInk)
            columnTicks.push_back(x);
    const int rulerRight = vertical.right();
    std::vector<int> rowTicks;
    for (int y = vertical.top(); y <= vertical.bottom(); ++y)
        if (image.pixelColor(rulerRight - kWholeTickDepth, y) == rulerInk)
            rowTicks.push_back(y);

    const std::vector<int> columns = gridColumns(image, view, background);
    const std::vector<int> rows = gridRows(image, view, background);
    const double pixelsPerCm = dpi / kCentimetersPerInch;
    check(columns.size() >= 10 && rows.size() >= 10,
          QStringLiteral("grid shows %1 columns and %2 rows").arg(columns.size()).arg(rows.size()));
    bool columnsMeetTicks = !columns.empty();
    for (int x : columns)
        columnsMeetTicks = columnsMeetTicks && nearTick(x, columnTicks);
    check(columnsMeetTicks, QStringLiteral("every vertical grid line meets a whole-centimetre tick"));
    bool rowsMeetTicks = !rows.empty();
    for (int y : rows)
        rowsMeetTicks = rowsMeetTicks && nearTick(y, rowTicks);
    check(rowsMeetTicks, QStringLiteral("every horizontal grid line meets a whole-centimetre tick"));
    if (columns.size() >= 2) {
        const double spacing = double(columns.back() - columns.front()) / double(columns.size() - 1);
        check(std::fabs(spacing - pixelsPerCm) < 1.0,
              QStringLiteral("grid spacing %1 px is one centimetre").arg(spacing, 0, 'f', 2));
    }

    // Values grow upward: ten centimetres above the base line the label is "10", ten
    // below it "-10", which reaches further left from the ticks.
    const int baseLine = square.bottom() + 1;
    const int tenCm = int(std::lround(kSquareSideCm * pixelsPerCm));
    const auto labelStart = [&](int tickRow) {
        for (int x = vertical.left(); x < rulerRight - kMinorTickReach; ++x)
            for (int y = tickRow - kLabelRows; y < tickRow; ++y)
                if (image.pixelColor(x, y).lightness() < kLabelInkLightness)
                    return x;
        return rulerRight;
    };
    const int above = labelStart(baseLine - tenCm);
    const int below = labelStart(baseLine + tenCm);
    check(above < rulerRight && below < above,
          QStringLiteral("the label 10 cm below the base line starts left of the one above (%1 < %2)")
              .arg(below)
              .arg(above));
    checkPanels(image, output);
    return failures == 0 ? 0 : 1;
}

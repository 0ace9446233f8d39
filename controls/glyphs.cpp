/*
 * Builds the caption buttons' pictures in memory. TitleGlyphs picks shape and colours by kind and
 * returns the normal picture first and the hover picture second. Frame draws the bar and the
 * square, Spans draws the two crosses from tables of inked columns, and both start from the white
 * canvas of Blank. The 20-pixel hover pictures are redrawn in other colours, while the 16-pixel
 * one is derived from its normal picture by Outlined.
 */
#include "controls/glyphs.h"

#include <QColor>
#include <QRect>

#include <span>

namespace controls {
namespace {

const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);

// The inked columns left to right (inclusive) of row y.
struct Span {
    int y;
    // Both ends are inked: {4, 4, 5} colours columns 4 and 5 of row 4.
    int left;
    int right;
};

// Rows and columns 4 to 15 of a 20-pixel canvas, mirrored about its middle. A row has one span per
// arm, or a single span in rows 8 to 11 where the arms meet.
constexpr Span kCloseCross[] = {
    {4, 4, 5},   {4, 14, 15},  {5, 4, 6},  {5, 13, 15},  {6, 5, 7},   {6, 12, 14},  {7, 6, 8},
    {7, 11, 13}, {8, 7, 12},   {9, 8, 11}, {10, 8, 11},  {11, 7, 12}, {12, 6, 8},   {12, 11, 13},
    {13, 5, 7},  {13, 12, 14}, {14, 4, 6}, {14, 13, 15}, {15, 4, 5},  {15, 14, 15},
};

// Columns 2 to 13 of a 16-pixel canvas. The strokes are thick enough to leave pixels with ink on
// all four sides, which Outlined needs to have something to fill.
constexpr Span kExitCross[] = {
    {2, 2, 3},   {2, 12, 13}, {3, 2, 4},    {3, 11, 13}, {4, 2, 5},    {4, 10, 13}, {5, 3, 6},
    {5, 9, 12},  {6, 4, 11},  {7, 5, 10},   {8, 6, 9},   {9, 5, 10},   {10, 4, 11}, {11, 3, 6},
    {11, 9, 12}, {12, 2, 5},  {12, 10, 13}, {13, 2, 4},  {13, 11, 13},
};

QImage Blank(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill must come before any drawing.
    image.fill(Qt::white);
    return image;
}

QImage Spans(int side, std::span<const Span> spans, const QColor& ink)
{
    QImage image = Blank(side);
    for (const Span& span : spans) {
        for (int x = span.left; x <= span.right; ++x)
            image.setPixelColor(x, span.y, ink);
    }
    return image;
}

// A rectangle outline two pixels thick around an inside of another colour.
QImage Frame(const QRect& outer, const QColor& ink, const QColor& inside)
{
    QImage image = Blank(20);
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x)
            image.setPixelColor(x, y, ink);
    }
    // For the bar, columns 4 to 15 and rows 10 to 15, the inside is columns 6 to 13 and rows 12 to
    // 13.
    const QRect inner = outer.adjusted(2, 2, -2, -2);
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x)
            image.setPixelColor(x, y, inside);
    }
    return image;
}

// The shape's edge (its pixels with a side neighbour outside the shape) keeps
// the ink; the rest of the shape takes `inside`.
QImage Outlined(const QImage& shape, const QColor& ink, const QColor& inside)
{
    // The bounds test comes first because neighbours of border pixels lie outside the image. Ink
    // is read from `shape` and written to the copy, so a pixel already refilled still counts as
    // ink for its neighbours.
    const auto inked = [&](int x, int y) { return shape.rect().contains(x, y) && shape.pixelColor(x, y) == ink; };
    QImage image = shape;
    for (int y = 0; y < shape.height(); ++y) {
        for (int x = 0; x < shape.width(); ++x) {
            if (inked(x, y) && inked(x - 1, y) && inked(x + 1, y) && inked(x, y - 1) && inked(x, y + 1))
                image.setPixelColor(x, y, inside);
        }
    }
    return image;
}

} // namespace

GlyphPair TitleGlyphs(GlyphKind kind)
{
    const QRect bar(QPoint(4, 10), QPoint(15, 15));
    const QRect square(QPoint(4, 4), QPoint(15, 15));
    switch (kind) {
    case GlyphKind::Minimise:
        return {Frame(bar, kGreen, Qt::white), Frame(bar, kGreen, kYellow)};
    case GlyphKind::Enlarge:
        return {Frame(square, kGreen, Qt::white), Frame(square, kYellow, Qt::white)};
    case GlyphKind::Close:
        return {Spans(20, kCloseCross, kGreen), Spans(20, kCloseCross, kYellow)};
    case GlyphKind::Exit:
        break;
    }
    const QImage cross = Spans(16, kExitCross, kGrey);
    return {cross, Outlined(cross, kGrey, kSilver)};
}

} // namespace controls

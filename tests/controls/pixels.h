#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QWidget>

#include <optional>
#include <ostream>

// Looking at what a control paints, without a display.

inline void PrintTo(const QColor& color, std::ostream* os)
{
    *os << "rgb(" << color.red() << ", " << color.green() << ", " << color.blue() << ")";
}

inline void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << "(" << point.x() << ", " << point.y() << ")";
}

inline void PrintTo(const QRect& rect, std::ostream* os)
{
    *os << "(" << rect.left() << ", " << rect.top() << ")-(" << rect.right() << ", " << rect.bottom() << ")";
}

// The widget and its children as they paint themselves over `background`:
// whatever the widget leaves unpainted keeps that colour.
inline QImage RenderOver(QWidget* widget, const QColor& background)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(background);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The smallest rectangle holding every pixel that matches `match`; null when
// none does.
template <typename Match>
QRect BoundsOf(const QImage& image, Match match)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (match(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

inline QRect BoundsOfColor(const QImage& image, const QColor& color)
{
    return BoundsOf(image, [&](const QColor& c) { return c == color; });
}

inline QRect BoundsOfInk(const QImage& image, const QColor& background)
{
    return BoundsOf(image, [&](const QColor& c) { return c != background; });
}

// A colour as an image holds it, for comparing with what an image shows.
inline QColor Opaque(const QColor& color)
{
    return QColor(color.rgb());
}

// The offset, among `candidates`, by which `image` shows `reference` moved:
// every pixel p of `image` equals the pixel p - offset of `reference`, taken
// as `background` where that lies outside `reference`. Text that is cut off
// at an edge is found this way where its extents would mislead.
inline std::optional<QPoint> OffsetOf(const QImage& image, const QImage& reference, const QColor& background,
                                      const QRect& candidates)
{
    const QRgb ground = background.rgb();
    const auto matches = [&](QPoint offset) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPoint from = QPoint(x, y) - offset;
                const QRgb want = reference.rect().contains(from) ? reference.pixel(from) : ground;
                if (image.pixel(x, y) != want)
                    return false;
            }
        }
        return true;
    };
    for (int dy = candidates.top(); dy <= candidates.bottom(); ++dy) {
        for (int dx = candidates.left(); dx <= candidates.right(); ++dx) {
            if (matches(QPoint(dx, dy)))
                return QPoint(dx, dy);
        }
    }
    return std::nullopt;
}

// A font that is on every build machine, in pixels so that the extents do
// not depend on the screen's resolution.
inline QFont TestFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }

    // Lets requested repaints happen, then forgets them.
    void Reset()
    {
        Settle();
        count = 0;
    }

    // The paints requested since the last reset, once they have happened.
    int Settled()
    {
        Settle();
        return count;
    }

    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }

private:
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

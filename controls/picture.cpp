/*
 * Converts each image to one pixel format per kind and cuts out a bitmap's transparent colour only
 * while drawing, so the stored image keeps all its pixels.
 */
#include "controls/picture.h"

#include <QPainter>

namespace controls {
namespace {

QImage WithoutColor(const QImage& image, const QColor& key)
{
    QImage masked = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is left out of the comparison, so only red, green and blue decide.
    const QRgb keyRgb = key.rgb() & RGB_MASK;
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            if ((line[x] & RGB_MASK) == keyRgb)
                line[x] = 0;
        }
    }
    return masked;
}

} // namespace

TGraphic TGraphic::Bitmap(const QImage& image)
{
    return TGraphic(TGraphicKind::Bitmap, image.convertToFormat(QImage::Format_RGB32));
}

TGraphic TGraphic::Icon(const QImage& image)
{
    return TGraphic(TGraphicKind::Icon, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QColor TGraphic::TransparentColor() const
{
    if (FTransparentColor)
        return *FTransparentColor;
    // A null image has no corner pixel and gives an invalid colour.
    return FImage.isNull() ? QColor() : FImage.pixelColor(0, FImage.height() - 1);
}

void TGraphic::Draw(QPainter& painter, const QRect& dest) const
{
    const bool masked = FKind == TGraphicKind::Bitmap && FTransparent;
    // Masking precedes the stretching, while pixels still match the key exactly.
    painter.drawImage(dest, masked ? WithoutColor(FImage, TransparentColor()) : FImage);
}

} // namespace controls

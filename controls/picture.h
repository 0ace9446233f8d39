#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <optional>

class QPainter;

// The pictures a picture button shows: at most one graphic each, a bitmap or
// an icon. Copying a picture copies its graphic.
namespace controls {

enum class TGraphicKind { Bitmap, Icon };

class TGraphic {
public:
    // Its transparent colour is the bottom-left pixel unless one is set.
    static TGraphic Bitmap(const QImage& image);
    // Its alpha channel is the icon's own transparent area.
    static TGraphic Icon(const QImage& image);

    TGraphicKind Kind() const { return FKind; }
    const QImage& Image() const { return FImage; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { FTransparent = value; }
    QColor TransparentColor() const;
    void SetTransparentColor(const QColor& value) { FTransparentColor = value; }

    // Stretched to fill `dest`. A bitmap with its transparency on leaves out
    // the pixels of its transparent colour; an icon always leaves out its
    // transparent area and ignores the switch.
    void Draw(QPainter& painter, const QRect& dest) const;

private:
    TGraphic(TGraphicKind kind, const QImage& image)
        : FKind(kind)
        , FImage(image)
    {
    }

    TGraphicKind FKind;
    QImage FImage;
    bool FTransparent = false;
    std::optional<QColor> FTransparentColor;
};

class TPicture {
public:
    TPicture() = default;
    explicit TPicture(const TGraphic& graphic)
        : FGraphic(graphic)
    {
    }

    bool Empty() const { return !FGraphic; }
    bool HoldsIcon() const { return FGraphic && FGraphic->Kind() == TGraphicKind::Icon; }
    // Null when empty.
    TGraphic* Graphic() { return FGraphic ? &*FGraphic : nullptr; }
    const TGraphic* Graphic() const { return FGraphic ? &*FGraphic : nullptr; }

private:
    std::optional<TGraphic> FGraphic;
};

} // namespace controls

#pragma once

#include "controls/colorref.h"
#include "controls/tfont.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QMouseEvent;

namespace controls {

enum TGradDirect : std::uint8_t { gdVert = 0, gdHorz = 1 };
enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised };

// A container panel for borderless windows: the standard raised panel, with
// the area inside its bevels and border filled by a two-colour linear
// gradient and the caption centred over it. Children paint over the gradient
// and are laid out inside the bevels (the contents margins follow them).
// Mouse events are passed on through signals so that a window can drag
// itself by its panels; mouse tracking is on, so moves arrive without a
// pressed button too.
class TGradPanel : public QWidget {
    Q_OBJECT

public:
    explicit TGradPanel(QWidget* parent = nullptr);

    TColor ColorBegin() const { return FColorBegin; }
    TColor ColorEnd() const { return FColorEnd; }
    TGradDirect GradDirect() const { return FGradDirect; }
    bool UseGradient() const { return FUseGradient; }
    // Each setter repaints only when the value changes.
    void SetColorBegin(TColor value);
    void SetColorEnd(TColor value);
    void SetGradDirect(TGradDirect value);
    void SetUseGradient(bool value);

    // The standard panel's looks.
    TBevelCut BevelOuter() const { return FBevelOuter; }
    TBevelCut BevelInner() const { return FBevelInner; }
    int BevelWidth() const { return FBevelWidth; }
    int BorderWidth() const { return FBorderWidth; }
    TColor Color() const { return FColor; }
    QString Caption() const { return FCaption; }
    // Horizontal placement of the caption of a panel without a gradient.
    Qt::Alignment Alignment() const { return FAlignment; }
    TFont Font() const;
    void SetBevelOuter(TBevelCut value);
    void SetBevelInner(TBevelCut value);
    void SetBevelWidth(int value);
    void SetBorderWidth(int value);
    void SetColor(TColor value);
    void SetCaption(const QString& value);
    void SetAlignment(Qt::Alignment value);
    // Children that do not set a font of their own inherit this one.
    void SetFont(const TFont& value);

    // The client rectangle inset by the border and by each bevel present:
    // the area the gradient covers and the children are aligned in.
    QRect InnerRect() const;

signals:
    void OnMouseDown(TGradPanel* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    void OnMouseMove(TGradPanel* Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, QPoint Pos);
    void OnMouseUp(TGradPanel* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <typename T>
    void Change(T& field, const T& value);
    template <typename T>
    void ChangeInset(T& field, const T& value);
    int Inset() const;
    void ApplyInset();
    void PaintStandardPanel(QPainter& painter) const;
    void PaintGradient(QPainter& painter) const;
    void PaintCentredCaption(QPainter& painter) const;

    TColor FColorBegin = clBlack;
    TColor FColorEnd = clWhite;
    TGradDirect FGradDirect = gdVert;
    bool FUseGradient = true;
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TColor FColor = clBtnFace;
    QString FCaption;
    Qt::Alignment FAlignment = Qt::AlignHCenter;
    QColor FFontColor;
};

// One channel of a linear run of `count` steps that is exact at both ends:
// step 0 gives `from`, step count - 1 gives `to`, rounded to nearest between.
int LinearStep(int from, int to, int step, int count);

// Rounds to the nearest integer, an exact half to the even neighbour.
int RoundHalfEven(double value);

} // namespace controls

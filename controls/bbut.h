#pragma once

#include "controls/colorref.h"
#include "controls/picture.h"
#include "controls/tfont.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QMouseEvent;

namespace controls {

enum TBevelShape : std::uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle : std::uint8_t { bsLowered, bsRaised };

// The state the mouse handlers keep; all false until the mouse arrives.
struct TBButState {
    bool MouseInside = false; // the mouse is over the button
    bool ButtonHeld = false;  // the left button went down here and is not yet up
    bool Pressed = false;     // the pressed look is shown
    bool HoverShown = false;  // PictEn is shown as the hover picture

    friend bool operator==(const TBButState&, const TBButState&) = default;
};

// A picture button without keyboard focus: a normal picture (PictUp), a
// hover picture shown while the mouse is over it in the active window
// (PictEn), a pressed picture (PictDown), an optional caption, and a bevel.
// While pressed, picture and caption move UnMouse pixels right and down.
// Releasing the left button over it fires OnClick.
class TBBut : public QWidget {
    Q_OBJECT

public:
    // The fonts start as copies of the font of the window `parent` lies in
    // (the application's font when there is no parent).
    explicit TBBut(QWidget* parent);

    const TBButState& State() const { return FState; }

    // Fires OnClick, also when disabled, without any pressed look.
    void Click();

    TBevelShape Shape() const { return FShape; }
    TBevelStyle Style() const { return FStyle; }
    // Each repaints when the value changes.
    void SetShape(TBevelShape value);
    void SetStyle(TBevelStyle value);

    const TPicture& PictDown() const { return FPictDown; }
    const TPicture& PictUp() const { return FPictUp; }
    const TPicture& PictEn() const { return FPictEn; }
    bool TranspPict() const { return FTranspPict; }
    bool Transparent() const { return FTransparent; }
    bool ParentFont() const { return FParentFont; }
    std::uint16_t Corner() const { return FCorner; }
    std::int8_t UnMouse() const { return FUnMouse; }
    const TFont& Font() const { return FFont; }
    const TFont& FontDown() const { return FFontDown; }
    bool UseFontDown() const { return FUseFontDown; }
    QString Caption() const { return FCaption; }
    TColor Color() const { return FColor; }
    bool ParentColor() const { return FParentColor; }

    // These setters do not compare: every call repaints, except a non-empty
    // PictEn, which is taken in silently.
    void SetPictDown(const TPicture& value);
    void SetPictUp(const TPicture& value);
    void SetPictEn(const TPicture& value);
    void SetTranspPict(bool value);
    void SetTransparent(bool value);
    void SetParentFont(bool value);
    void SetCorner(std::uint16_t value);
    void SetUnMouse(std::int8_t value);
    // Turns ParentFont off.
    void SetFont(const TFont& value);
    void SetFontDown(const TFont& value);
    void SetUseFontDown(bool value);
    void SetCaption(const QString& value);
    // Turns ParentColor off.
    void SetColor(TColor value);
    void SetParentColor(bool value);

signals:
    void OnClick(TBBut* Sender);
    void OnMouseEnter(TBBut* Sender);
    void OnMouseLeave(TBBut* Sender);
    void OnMouseDown(TBBut* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    void OnMouseUp(TBBut* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    void OnMouseMove(TBBut* Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, QPoint Pos);
    void OnDBClick(TBBut* Sender);
    void OnPress(TBBut* Sender);
    void OnRelease(TBBut* Sender);
    void OnPropertyChange(TBBut* Sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    template <typename T>
    void Store(T& field, const T& value);
    void SetPicture(TPicture& field, const TPicture& value);
    void TrackInside(bool inside);
    void FollowPointer();
    void MouseEntered();
    void MouseLeft();
    void LeftButtonDown(Qt::KeyboardModifiers shift, QPoint pos);
    void LeftButtonUp(Qt::KeyboardModifiers shift, QPoint pos);
    void LeftDoubleClick();
    QWidget* ParentForm() const;
    bool ParentFormActive() const;

    void PaintBevel(QPainter& painter) const;
    void PaintBackground(QPainter& painter) const;
    void PaintPicture(QPainter& painter);
    void PaintNormalPicture(QPainter& painter, const QRect& dest);
    void PaintPressedPicture(QPainter& painter, const QRect& dest);
    void PaintThroughWorkBitmap(QPainter& painter, const QRect& dest, const TPicture& icon) const;
    void PaintCaption(QPainter& painter) const;

    TBButState FState;
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsRaised;
    bool FTranspPict = false;
    bool FTransparent = false;
    TColor FColor = clBtnFace;
    QString FCaption;
    TFont FFont;
    TFont FFontDown;
    bool FUseFontDown = true;
    std::int8_t FUnMouse = 1;
    bool FParentFont = true;
    std::uint16_t FCorner = 4;
    TPicture FPictDown;
    TPicture FPictUp;
    TPicture FPictEn;
    bool FParentColor = true;
};

// The size of the work bitmap an icon is drawn through: the desktop's large
// icon size, which the application's icon has.
QSize ApplicationIconSize();

} // namespace controls

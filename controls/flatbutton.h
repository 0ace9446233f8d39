#pragma once

#include <QToolButton>

namespace controls {

// A flat speed button over a gradient panel: no fill in any state, so the
// panel shows through and a white caption stays readable; a thin light frame
// while the pointer is over it and a dark one while pressed. The caption
// keeps the button's own font and colour. It paints itself because the
// style's own hover look fills the button with a light colour.
class FlatButton : public QToolButton
{
public:
    explicit FlatButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace controls

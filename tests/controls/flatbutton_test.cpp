/*
 * Renders a flat button over a known ground colour and checks its pixels in four states: idle,
 * under the pointer, pressed and disabled. The fixture shows a real form and moves the real
 * pointer, waiting until the button notices, because the hover look depends on it. The test takes
 * the idle picture first as its reference, then compares the frame's sides and corners with
 * blended colours and the inside with that reference.
 */
#include "controls/flatbutton.h"

#include "pixels.h"

#include <QCursor>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using controls::FlatButton;

const QColor kGround(0, 0, 160);
// Translucent, so what shows depends on the ground: over kGround this gives about (96, 96, 196),
// and the pressed frame (0, 0, 80).
const QColor kHoverFrame(255, 255, 255, 96);
const QColor kPressedFrame(0, 0, 0, 128);

// `colour` laid over `under`, as the frame lies over the panel.
QColor Over(const QColor& under, const QColor& colour)
{
    const double a = colour.alphaF();
    const auto mix = [a](int below, int above) { return int(above * a + below * (1 - a) + 0.5); };
    return QColor(mix(under.red(), colour.red()), mix(under.green(), colour.green()),
                  mix(under.blue(), colour.blue()));
}

// Allows 2 steps in each channel, since the painter's blending may round differently from Over.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

// A flat button with a white caption on a shown form, the pointer away from it.
class FlatButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(160, 80);
        form.move(300, 300);
        button->setGeometry(20, 20, 93, 20);
        button->setText(QStringLiteral("Цвет 1"));
        button->setFont(TestFont(12, true));
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, Qt::white);
        button->setPalette(palette);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Saved before the pointer first moves, so that TearDown can put it back.
        pointerBefore = QCursor::pos();
        MovePointer(form.mapToGlobal(QPoint(150, 70)), false);
    }

    void TearDown() override { QCursor::setPos(pointerBefore); }

    void MovePointer(QPoint global, bool over)
    {
        QCursor::setPos(global);
        // Enter and leave events arrive through the event loop, so a picture taken without waiting
        // could show the old state.
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->underMouse() == over; }));
    }

    QImage Look() { return RenderOver(button, kGround); }

    QWidget form;
    // Owned by the form, which must be declared first.
    FlatButton* button = new FlatButton(&form);
    QPoint pointerBefore;
};

TEST_F(FlatButtonTest, ShowsAFrameOnlyUnderThePointerOrPressedAndNeverAFill)
{
    const QImage idle = Look();
    const int middle = button->height() / 2;
    const QRect inside = button->rect().adjusted(1, 1, -1, -1);
    const QImage idleCaption = idle.copy(inside);
    ASSERT_TRUE(BoundsOfInk(idleCaption, kGround).isValid()) << "the caption shows";

    struct Case {
        const char* name;
        bool enabled;
        bool pointerOver;
        bool pressed;
        QColor frame; // invalid: no frame
    };
    const Case cases[] = {
        {"idle", true, false, false, QColor()},
        {"under the pointer", true, true, false, kHoverFrame},
        {"pressed under the pointer", true, true, true, kPressedFrame},
        {"disabled under the pointer", false, true, false, QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->setEnabled(c.enabled);
        // The point (-40, 30) is (-20, 50) on the form, outside its left edge.
        MovePointer(button->mapToGlobal(c.pointerOver ? button->rect().center() : QPoint(-40, 30)), c.pointerOver);
        // The picture is taken while the button is down; the release lets the next case start with
        // it up.
        if (c.pressed)
            QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        const QImage look = Look();
        if (c.pressed)
            QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());

        const QColor edge = c.frame.isValid() ? Over(kGround, c.frame) : kGround;
        // Two sides overlap at a corner, so the translucent colour is laid on twice there.
        const QColor corner = c.frame.isValid() ? Over(edge, c.frame) : kGround;
        for (const QPoint p : {QPoint(0, middle), QPoint(button->width() - 1, middle), QPoint(40, 0),
                               QPoint(40, button->height() - 1)})
            EXPECT_PRED2(Near, look.pixelColor(p), edge) << "side at " << p.x() << "," << p.y();
        for (const QPoint p : {QPoint(0, 0), QPoint(button->width() - 1, button->height() - 1)})
            EXPECT_PRED2(Near, look.pixelColor(p), corner) << "corner at " << p.x() << "," << p.y();
        EXPECT_EQ(look.pixelColor(3, middle), kGround) << "no fill";
        if (c.enabled) {
            EXPECT_EQ(look.copy(inside), idleCaption) << "the caption neither moves nor changes";
        }
    }
}

} // namespace

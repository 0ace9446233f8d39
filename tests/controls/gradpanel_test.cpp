/*
 * Checks the gradient panel's painting, caption placement, repainting and mouse signals, and the
 * window drag built on such a panel. Most painting tests render a panel to an image over magenta
 * and then look for colours, ink or a shifted copy of an earlier picture. Flat gradients, with the
 * same colour at both ends, are used wherever a test needs a uniform background to find an area or
 * a caption. The caption tests share a fixture that resizes one panel and compares positions. The
 * mouse and drag tests need no window on screen, as they send events or call the drag directly.
 */
#include "controls/gradpanel.h"
#include "controls/windowdrag.h"

#include "pixels.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace controls;

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// The exact colour of step `i` of `n` on a straight line from `first` to
// `last`, per channel.
double Lerp(int first, int last, int i, int n)
{
    return first + (last - first) * double(i) / double(n - 1);
}

// One unit per channel is allowed because the exact value is often a fraction while a pixel holds
// whole numbers.
bool NearLine(const QColor& c, const QColor& first, const QColor& last, int i, int n)
{
    return std::abs(c.red() - Lerp(first.red(), last.red(), i, n)) <= 1.0 &&
           std::abs(c.green() - Lerp(first.green(), last.green(), i, n)) <= 1.0 &&
           std::abs(c.blue() - Lerp(first.blue(), last.blue(), i, n)) <= 1.0;
}

TEST(GradPanelTest, GradientIsExactAtItsEdgesLinearBetweenAndKeepsTheBevel)
{
    struct Case {
        const char* name;
        TGradDirect direct;
        // A TColor keeps red in its lowest byte, so 0x336699 is red 0x99, green 0x66 and blue
        // 0x33. That is why the QColor in the equal-ends case lists the bytes in reverse.
        TColor begin;
        TColor end;
        QColor first; // at the top or left edge inside the bevel
        QColor last;  // at the bottom or right edge
    };
    const Case cases[] = {
        {"vertical black to white", gdVert, clBlack, clWhite, kBlack, kWhite},
        {"horizontal black to white", gdHorz, clBlack, clWhite, kBlack, kWhite},
        {"body colours, aqua to black", gdVert, clAqua, clBlack, QColor(0, 255, 255), kBlack},
        // The system-colour mark is dropped, not resolved: button face is index 15.
        {"system colour start", gdVert, clBtnFace, clWhite, QColor(15, 0, 0), kWhite},
        {"equal ends", gdHorz, 0x336699, 0x336699, QColor(0x99, 0x66, 0x33), QColor(0x99, 0x66, 0x33)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGradPanel panel;
        panel.resize(70, 45);
        panel.SetGradDirect(c.direct);
        panel.SetColorBegin(c.begin);
        panel.SetColorEnd(c.end);
        const QImage image = RenderOver(&panel, Qt::magenta);

        // A panel of 70 by 45 loses one bevel pixel on each side, which leaves 68 by 43 starting
        // at (1, 1).
        const QRect r(1, 1, 68, 43);
        ASSERT_EQ(panel.InnerRect(), r);
        const QColor light = Opaque(ColorToQColor(clBtnHighlight));
        const QColor dark = Opaque(ColorToQColor(clBtnShadow));
        // A raised bevel is light at the left and top and dark at the right and bottom. The probes
        // sit away from the corners, where two edges meet.
        EXPECT_EQ(image.pixelColor(0, 20), light);
        EXPECT_EQ(image.pixelColor(30, 0), light);
        EXPECT_EQ(image.pixelColor(69, 20), dark);
        EXPECT_EQ(image.pixelColor(30, 44), dark);

        const bool vertical = c.direct == gdVert;
        // The gradient advances along the height when vertical and along the width when
        // horizontal, giving 43 or 68 steps here; `across` is the length of one step's line.
        const int steps = vertical ? r.height() : r.width();
        const int across = vertical ? r.width() : r.height();
        for (int i = 0; i < steps; ++i) {
            // Reads pixel `j` of step `i`, so that the checks below serve both directions.
            const auto at = [&](int j) {
                return vertical ? image.pixelColor(r.left() + j, r.top() + i)
                                : image.pixelColor(r.left() + i, r.top() + j);
            };
            const QColor line = at(0);
            for (int j = 1; j < across; ++j)
                ASSERT_EQ(at(j), line) << "step " << i << " is not uniform at " << j;
            EXPECT_TRUE(NearLine(line, c.first, c.last, i, steps)) << "step " << i;
        }
        // The loop above lets a step be off by one, so the two end lines are compared again
        // without tolerance.
        const QColor firstLine = vertical ? image.pixelColor(5, r.top()) : image.pixelColor(r.left(), 5);
        const QColor lastLine = vertical ? image.pixelColor(5, r.bottom()) : image.pixelColor(r.right(), 5);
        EXPECT_EQ(firstLine, c.first);
        EXPECT_EQ(lastLine, c.last);
    }
}

TEST(GradPanelTest, GradientCoversExactlyTheAreaInsideBevelsAndBorder)
{
    struct Case {
        const char* name;
        TBevelCut outer;
        TBevelCut inner;
        int bevelWidth;
        int border;
        // The bevel width counts once for each bevel that is not bvNone, and the border is added:
        // two bevels of 2 and a border of 3 give 7, while one bevel of 1 and a border of 2 give 3.
        int inset;
    };
    const Case cases[] = {
        {"standard raised bevel", bvRaised, bvNone, 1, 0, 1},
        {"no bevel", bvNone, bvNone, 1, 0, 0},
        {"both bevels and a border", bvRaised, bvLowered, 2, 3, 7},
        {"inner bevel and border only", bvNone, bvRaised, 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGradPanel panel;
        panel.resize(50, 30);
        // Red marks whatever the gradient leaves uncovered. The gradient is lime at both ends, so
        // its bounds can be found by looking for one colour.
        panel.SetColor(clRed);
        panel.SetBevelOuter(c.outer);
        panel.SetBevelInner(c.inner);
        panel.SetBevelWidth(c.bevelWidth);
        panel.SetBorderWidth(c.border);
        panel.SetColorBegin(clLime);
        panel.SetColorEnd(clLime);
        const QRect expected = panel.rect().adjusted(c.inset, c.inset, -c.inset, -c.inset);

        EXPECT_EQ(panel.InnerRect(), expected);
        EXPECT_EQ(BoundsOfColor(RenderOver(&panel, Qt::magenta), QColor(0, 255, 0)), expected);
        // Children are laid out in the same area.
        EXPECT_EQ(panel.contentsRect(), expected);
    }
}

TEST(GradPanelTest, WithoutGradientItIsAPlainPanelWithItsCaptionWhereAlignmentPutsIt)
{
    TGradPanel panel;
    panel.resize(200, 30);
    panel.SetColor(clNavy);
    panel.SetFont({TestFont(14, true), Qt::white});
    const QColor navy(0, 0, 0x80);
    const QRect r = panel.InnerRect();

    panel.SetUseGradient(false);
    EXPECT_EQ(BoundsOfColor(RenderOver(&panel, Qt::magenta), navy), r);

    panel.SetCaption(QStringLiteral("Каталог"));
    panel.SetAlignment(Qt::AlignLeft);
    // Copying out the inner area makes the ink's coordinates relative to it, so `left` is the
    // distance from the inner edge.
    const QRect plainInk = BoundsOfInk(RenderOver(&panel, Qt::magenta).copy(r), navy);
    ASSERT_FALSE(plainInk.isNull());
    EXPECT_LE(plainInk.left(), 3);

    // With the gradient the caption is centred on the panel whatever the
    // alignment, and the left-aligned one is gone under the gradient.
    panel.SetUseGradient(true);
    // Navy at both ends keeps the background equal to the plain panel's, so the same search for
    // ink works with the gradient on.
    panel.SetColorBegin(clNavy);
    panel.SetColorEnd(clNavy);
    const QRect centredInk = BoundsOfInk(RenderOver(&panel, Qt::magenta).copy(r), navy);
    ASSERT_FALSE(centredInk.isNull());
    // If the left-aligned caption still showed beside the centred one, the ink would be wider than
    // before.
    EXPECT_EQ(centredInk.width(), plainInk.width());
    // Compares the left margin with the right one. Two pixels of slack cover the blank space that
    // letters carry at their sides and the rounding of the position.
    EXPECT_NEAR(centredInk.left(), r.width() - 1 - centredInk.right(), 2);
}

// Exact halves go to the even neighbour, so 6.5 gives 6 and 7.5 gives 8, and -5.5 and -6.5 both
// give -6. std::round would move halves away from zero and give 7 for 6.5.
TEST(GradPanelTest, RoundHalfEvenGoesToTheEvenNeighbour)
{
    const struct {
        double value;
        int rounded;
    } cases[] = {{6.5, 6},   {7.0, 7},   {7.5, 8},  {6.4, 6}, {6.6, 7},
                 {-5.5, -6}, {-6.5, -6}, {-0.5, 0}, {0.5, 0}, {1.5, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

// The caption is found by comparing with a panel whose centred position is
// a whole number: the text shows moved by the difference of the positions.
class CentredCaptionTest : public ::testing::Test {
protected:
    CentredCaptionTest()
    {
        // Without a bevel the gradient fills the whole panel, and black at both ends makes the
        // caption the one thing that differs between two pictures.
        panel.SetBevelOuter(bvNone);
        panel.SetColorBegin(clBlack);
        panel.SetColorEnd(clBlack);
        panel.SetFont({TestFont(16, true), Qt::white});
        panel.SetCaption(QStringLiteral("Каталог программ"));
        // The text is measured with the panel's own font, because the cases below choose panel
        // sizes relative to these measurements.
        const QFontMetrics metrics(panel.Font().Font);
        textWidth = metrics.horizontalAdvance(panel.Caption());
        textHeight = metrics.height();
    }

    QImage At(int width, int height)
    {
        panel.resize(width, height);
        return RenderOver(&panel, Qt::magenta);
    }

    TGradPanel panel;
    int textWidth = 0;
    int textHeight = 0;
};

TEST_F(CentredCaptionTest, VerticalPositionRoundsHalfToEven)
{
    const int width = textWidth + 20;
    // Twelve spare pixels put the text at exactly 6, with nothing to round, which makes this
    // picture the reference.
    const QImage atSix = At(width, textHeight + 12);
    const struct {
        int extra; // panel height minus text height
        int y;
    } cases[] = {{13, 6}, {14, 7}, {15, 8}, {16, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra / 2.0);
        // Looks for the downward shift against the reference, from -8 to 8 with no sideways
        // movement. For 15 spare pixels the position is 7.5, which rounds to 8, so the shift found
        // must be 2.
        const std::optional<QPoint> moved = OffsetOf(At(width, textHeight + c.extra), atSix, kBlack,
                                                     QRect(0, -8, 1, 17));
        ASSERT_TRUE(moved);
        EXPECT_EQ(6 + moved->y(), c.y);
    }
}

// A caption wider than the panel starts left of it and is cut at both edges.
TEST_F(CentredCaptionTest, HorizontalPositionRoundsHalfToEvenAndMayBeNegative)
{
    const int height = textHeight + 10;
    const QImage atSix = At(textWidth + 12, height);
    const struct {
        int extra; // panel width minus text width
        // With -11 the position is -5.5, which rounds to -6: the caption loses 6 pixels at the
        // left and 5 at the right.
        int x;
    } cases[] = {{13, 6}, {15, 8}, {-11, -6}, {-13, -6}, {-10, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra / 2.0);
        // The search reaches from -16 to 16 because the largest shift expected is 12 to the left,
        // from 6 to -6.
        const std::optional<QPoint> moved = OffsetOf(At(textWidth + c.extra, height), atSix, kBlack,
                                                     QRect(-16, 0, 33, 1));
        ASSERT_TRUE(moved);
        EXPECT_EQ(6 + moved->x(), c.x);
    }
}

TEST(GradPanelTest, EmptyCaptionDrawsNothingOverTheGradient)
{
    TGradPanel panel;
    panel.resize(60, 33);
    panel.SetColorBegin(clGreen);
    panel.SetColorEnd(clGreen);
    EXPECT_EQ(BoundsOfColor(RenderOver(&panel, Qt::magenta), QColor(0, 128, 0)), panel.InnerRect());
}

TEST(GradPanelTest, SetterRepaintsOnceOnAChangeAndNotForTheSameValue)
{
    QWidget form;
    form.resize(100, 50);
    auto* panel = new TGradPanel(&form);
    form.show();
    PaintCounter paints(panel);

    struct Case {
        const char* name;
        // These setters pass the value the panel already has after construction: black, white,
        // vertical and gradient on. The cases share one panel, but each changes a different
        // property, so an earlier change does not spoil a later `same`.
        std::function<void()> same;
        std::function<void()> change;
        std::function<bool()> changed;
    };
    const std::vector<Case> cases = {
        {"ColorBegin", [&] { panel->SetColorBegin(clBlack); }, [&] { panel->SetColorBegin(clAqua); },
         [&] { return panel->ColorBegin() == clAqua; }},
        {"ColorEnd", [&] { panel->SetColorEnd(clWhite); }, [&] { panel->SetColorEnd(clSilver); },
         [&] { return panel->ColorEnd() == clSilver; }},
        {"GradDirect", [&] { panel->SetGradDirect(gdVert); }, [&] { panel->SetGradDirect(gdHorz); },
         [&] { return panel->GradDirect() == gdHorz; }},
        {"UseGradient", [&] { panel->SetUseGradient(true); }, [&] { panel->SetUseGradient(false); },
         [&] { return !panel->UseGradient(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting starts anew before either call, so paints from showing the form or from the
        // previous case are not charged to this one.
        paints.Reset();
        c.same();
        EXPECT_EQ(paints.Settled(), 0);
        paints.Reset();
        c.change();
        EXPECT_TRUE(c.changed());
        EXPECT_EQ(paints.Settled(), 1);
    }
}

TEST(GradPanelTest, MouseEventsReachTheWindowWithButtonAndPosition)
{
    TGradPanel panel;
    panel.resize(100, 40);
    std::vector<std::string> seen;
    const auto text = [](const char* what, int button, QPoint pos) {
        return std::string(what) + " " + std::to_string(button) + " " + std::to_string(pos.x()) + "," +
               std::to_string(pos.y());
    };
    QObject::connect(&panel, &TGradPanel::OnMouseDown,
                     [&](TGradPanel* sender, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                         EXPECT_EQ(sender, &panel);
                         seen.push_back(text("down", button, pos));
                     });
    QObject::connect(&panel, &TGradPanel::OnMouseMove,
                     [&](TGradPanel*, Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint pos) {
                         // The button numbers are Qt's own flag values, 1 for left and 0 for none.
                         // A move reports the buttons held, whereas press and release report the
                         // button that caused them.
                         seen.push_back(text("move", buttons.toInt(), pos));
                     });
    QObject::connect(&panel, &TGradPanel::OnMouseUp,
                     [&](TGradPanel*, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                         seen.push_back(text("up", button, pos));
                     });

    // `button` is what caused the event and `buttons` is what is held afterwards, so a release
    // names left with nothing held and a move names none. sendEvent delivers at once, which keeps
    // `seen` in sending order.
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint pos) {
        QMouseEvent event(type, pos, panel.mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&panel, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {10, 5});
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {30, 7});
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {31, 8});
    // A move with no button held must be reported too.
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {40, 9});

    const std::vector<std::string> expected = {"down 1 10,5", "move 1 30,7", "up 1 31,8", "move 0 40,9"};
    EXPECT_EQ(seen, expected);
}

} // namespace

// The shared drag of the borderless windows: a press on a child that the
// child left to the panel starts none, and a move with no button held ends
// one whose release went elsewhere.
TEST(WindowDragTest, OnlyAPressOnThePanelDragsAndOnlyWhileAButtonIsHeld)
{
    controls::TGradPanel panel;
    panel.resize(200, 100);
    // The child is declared after the panel and so destroyed first, which takes it off the panel's
    // list of children. In the opposite order the panel would delete an object on the stack.
    QWidget child(&panel);
    child.setGeometry(100, 10, 50, 50);
    controls::WindowDrag drag;

    // The point (110, 20) lies on the child, which covers x 100 to 149 and y 10 to 59. The press
    // is refused, and the move after it yields nothing.
    EXPECT_FALSE(drag.Press(&panel, {110, 20}));
    EXPECT_EQ(drag.Move({130, 30}, Qt::RightButton), std::nullopt);

    EXPECT_TRUE(drag.Press(&panel, {10, 20}));
    // The result is the distance from the press point: (15, 10) less (10, 20) is (5, -10). The
    // right button keeps the drag going as well, so it is not tied to the left one.
    EXPECT_EQ(drag.Move({15, 10}, Qt::RightButton), QPoint(5, -10));
    EXPECT_EQ(drag.Move({40, 40}, Qt::NoButton), std::nullopt);
    EXPECT_FALSE(drag.Dragging);
    // Once ended, a drag needs a new press; holding a button again does not revive it.
    EXPECT_EQ(drag.Move({50, 50}, Qt::LeftButton), std::nullopt);
}

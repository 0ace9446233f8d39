/*
 * Compares the title-button glyphs pixel by pixel with letter drawings, then checks how a title
 * button paints them over a gradient panel. TitleGlyphs supplies a normal and a hover image for
 * each kind, and ExpectArt matches them against the constants through ColorOfLetter. The button
 * tests share a fixture that builds a form, panel and button, drives the button with synthetic
 * events and renders the panel. The expected picture is put together from the glyph and a
 * rendering of the panel without the button, so no gradient values are written down here.
 */
#include "controls/glyphs.h"

#include "controls/bbut.h"
#include "controls/gradpanel.h"
#include "controls/titlebutton.h"

#include "pixels.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

using namespace controls;

// One letter per pixel: . white, G green, Y yellow, g grey, s silver.
using Art = std::vector<const char*>;

QColor ColorOfLetter(char letter)
{
    // at() throws for a letter outside this table, so a mistyped drawing fails the test instead of
    // comparing with some default colour.
    static const std::map<char, QColor> colors = {
        {'.', QColor(255, 255, 255)}, {'G', QColor(0, 128, 0)},     {'Y', QColor(255, 255, 0)},
        {'g', QColor(128, 128, 128)}, {'s', QColor(192, 192, 192)},
    };
    return colors.at(letter);
}

// Every pixel of `image` against `art`; stops at the first difference.
void ExpectArt(const QImage& image, const Art& art)
{
    // The size is settled first because the loop indexes the drawing by the image's coordinates.
    // Only the first row's length is measured, so the rows of a drawing must be equally long.
    ASSERT_EQ(image.height(), int(art.size()));
    ASSERT_EQ(image.width(), int(std::strlen(art[0])));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), ColorOfLetter(art[y][x])) << "at x " << x << ", y " << y;
    }
}

// Rows run left to right and then down, four to a source line. The title glyphs are 20 by 20 with
// a margin of 4 at the sides; this bar fills columns 4 to 15 of rows 10 to 15 with an outline two
// pixels thick.
const Art kMinimiseUp = {
    "....................", "....................", "....................", "....................",
    "....................", "....................", "....................", "....................",
    "....................", "....................", "....GGGGGGGGGGGG....", "....GGGGGGGGGGGG....",
    "....GG........GG....", "....GG........GG....", "....GGGGGGGGGGGG....", "....GGGGGGGGGGGG....",
    "....................", "....................", "....................", "....................",
};
// On hover the outline stays green and the inside, columns 6 to 13 of rows 12 and 13, turns
// yellow.
const Art kMinimiseEn = {
    "....................", "....................", "....................", "....................",
    "....................", "....................", "....................", "....................",
    "....................", "....................", "....GGGGGGGGGGGG....", "....GGGGGGGGGGGG....",
    "....GGYYYYYYYYGG....", "....GGYYYYYYYYGG....", "....GGGGGGGGGGGG....", "....GGGGGGGGGGGG....",
    "....................", "....................", "....................", "....................",
};
const Art kEnlargeUp = {
    "....................", "....................", "....................", "....................",
    "....GGGGGGGGGGGG....", "....GGGGGGGGGGGG....", "....GG........GG....", "....GG........GG....",
    "....GG........GG....", "....GG........GG....", "....GG........GG....", "....GG........GG....",
    "....GG........GG....", "....GG........GG....", "....GGGGGGGGGGGG....", "....GGGGGGGGGGGG....",
    "....................", "....................", "....................", "....................",
};
// Unlike the minimise glyph, here the outline itself turns yellow and the inside stays white, so
// the panel shows through it in both states.
const Art kEnlargeEn = {
    "....................", "....................", "....................", "....................",
    "....YYYYYYYYYYYY....", "....YYYYYYYYYYYY....", "....YY........YY....", "....YY........YY....",
    "....YY........YY....", "....YY........YY....", "....YY........YY....", "....YY........YY....",
    "....YY........YY....", "....YY........YY....", "....YYYYYYYYYYYY....", "....YYYYYYYYYYYY....",
    "....................", "....................", "....................", "....................",
};
const Art kCloseUp = {
    "....................", "....................", "....................", "....................",
    "....GG........GG....", "....GGG......GGG....", ".....GGG....GGG.....", "......GGG..GGG......",
    ".......GGGGGG.......", "........GGGG........", "........GGGG........", ".......GGGGGG.......",
    "......GGG..GGG......", ".....GGG....GGG.....", "....GGG......GGG....", "....GG........GG....",
    "....................", "....................", "....................", "....................",
};
const Art kCloseEn = {
    "....................", "....................", "....................", "....................",
    "....YY........YY....", "....YYY......YYY....", ".....YYY....YYY.....", "......YYY..YYY......",
    ".......YYYYYY.......", "........YYYY........", "........YYYY........", ".......YYYYYY.......",
    "......YYY..YYY......", ".....YYY....YYY.....", "....YYY......YYY....", "....YY........YY....",
    "....................", "....................", "....................", "....................",
};
// This glyph is 16 by 16 with a margin of 2. Its top inked row has arms two pixels wide and its
// bottom one three, so the lower half is not a mirror of the upper.
const Art kExitUp = {
    "................", "................", "..gg........gg..", "..ggg......ggg..",
    "..gggg....gggg..", "...gggg..gggg...", "....gggggggg....", ".....gggggg.....",
    "......gggg......", ".....gggggg.....", "....gggggggg....", "...gggg..gggg...",
    "..gggg....gggg..", "..ggg......ggg..", "................", "................",
};
// The same cross: its edge pixels grey, the pixels inside it silver.
const Art kExitEn = {
    "................", "................", "..gg........gg..", "..gsg......gsg..",
    "..gssg....gssg..", "...gssg..gssg...", "....gssggssg....", ".....gssssg.....",
    "......gssg......", ".....gssssg.....", "....gssggssg....", "...gssg..gssg...",
    "..gssg....gssg..", "..ggg......ggg..", "................", "................",
};

TEST(GlyphsTest, EachGlyphPairMatchesItsPixels)
{
    // The drawings are held by reference, which is fine because they are constants that outlive
    // the test.
    const struct {
        const char* name;
        GlyphKind kind;
        const Art& up;
        const Art& en;
    } cases[] = {
        {"minimise", GlyphKind::Minimise, kMinimiseUp, kMinimiseEn},
        {"enlarge", GlyphKind::Enlarge, kEnlargeUp, kEnlargeEn},
        {"close", GlyphKind::Close, kCloseUp, kCloseEn},
        {"exit", GlyphKind::Exit, kExitUp, kExitEn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GlyphPair glyphs = TitleGlyphs(c.kind);
        // Opaque bitmaps: white is left out only through the transparent colour.
        EXPECT_FALSE(glyphs.Up.hasAlphaChannel());
        EXPECT_FALSE(glyphs.En.hasAlphaChannel());
        {
            // The braces end this trace before the hover check begins. A mismatch in ExpectArt
            // returns from that helper alone, so the hover glyph is still compared after the
            // normal one fails.
            SCOPED_TRACE("normal");
            ExpectArt(glyphs.Up, c.up);
        }
        {
            SCOPED_TRACE("hover");
            ExpectArt(glyphs.En, c.en);
        }
    }
}

// The catalog window's title: a title button on the black-to-white panel.
class TitleButtonTest : public ::testing::Test {
protected:
    TitleButtonTest()
    {
        form.resize(120, 33);
        form.move(200, 200);
        // The form owns the panel and, through it, the button. Both are deleted with the form, so
        // the fixture has no cleanup and its raw pointers must not be deleted.
        panel = new TGradPanel(&form);
        panel->setGeometry(0, 0, 120, 33);
        button = MakeTitleButton(panel, GlyphKind::Close, QStringLiteral("Закрыть"));
        // The button covers rows 7 to 26 of the 33, where the vertical gradient changes from row
        // to row, so a background taken from the wrong row would be noticed.
        button->move(50, 7);
    }

    // The panel with the button hidden: what the glyph's white must show.
    QImage PanelAlone()
    {
        // The button is hidden just for the rendering and shown again before returning, so the
        // tests can go on sending it events.
        button->hide();
        QImage image = RenderOver(panel, Qt::magenta);
        button->show();
        return image;
    }

    // Sends one event to the middle of the 20 by 20 button. Enter needs its own event class and
    // ignores `buttons`; other types go out as left-button mouse events, with `buttons` being what
    // is held once the event has happened: left for a press, none for a release.
    void Send(QEvent::Type type, Qt::MouseButtons buttons)
    {
        const QPoint pos(10, 10);
        if (type == QEvent::Enter) {
            QEnterEvent event(pos, button->mapTo(&form, pos), button->mapToGlobal(pos));
            QApplication::sendEvent(button, &event);
            return;
        }
        QMouseEvent event(type, pos, button->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }

    QWidget form;
    TGradPanel* panel = nullptr;
    TBBut* button = nullptr;
};

TEST_F(TitleButtonTest, IsSetUpAsTheFormsHaveIt)
{
    EXPECT_EQ(button->size(), QSize(20, 20));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Закрыть"));
    EXPECT_EQ(button->Shape(), bsSpacer);
    EXPECT_EQ(button->Style(), bsRaised);
    EXPECT_TRUE(button->TranspPict());
    EXPECT_TRUE(button->Transparent());
    EXPECT_EQ(button->Corner(), 0);
    EXPECT_EQ(button->UnMouse(), 1);
    EXPECT_TRUE(button->UseFontDown());
    EXPECT_TRUE(button->ParentFont());
    EXPECT_TRUE(button->ParentColor());
    EXPECT_EQ(button->Color(), clBtnFace);
    // There is no separate picture for the pressed state, so the pressed look has to be made from
    // the hover glyph.
    EXPECT_TRUE(button->PictDown().Empty());
    EXPECT_TRUE(button->Caption().isEmpty());
}

// The glyph's white shows the panel's gradient; the hover glyph shows while
// the mouse is over the active window; pressed, the hover glyph moves one
// pixel right and down, so its last column and row fall off the button.
TEST_F(TitleButtonTest, GlyphShowsOverTheGradientInEachState)
{
    form.show();
    form.activateWindow();
    // Without an active window the hover case would keep showing the normal glyph, so the test
    // stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QImage behind = PanelAlone();
    // The cases below hold references to these two images, so the pair has to live as long as they
    // do.
    const GlyphPair glyphs = TitleGlyphs(GlyphKind::Close);

    struct Case {
        const char* name;
        std::vector<QEvent::Type> events;
        const QImage& glyph;
        int shift;
    };
    const Case cases[] = {
        {"normal", {}, glyphs.Up, 0},
        {"hover", {QEvent::Enter}, glyphs.En, 0},
        {"pressed", {QEvent::Enter, QEvent::MouseButtonPress}, glyphs.En, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pressed case enters first and then presses, since a press alone would not put the
        // mouse over the button.
        for (QEvent::Type type : c.events)
            Send(type, Qt::LeftButton);
        const QImage image = RenderOver(panel, Qt::magenta);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const QPoint at = button->pos() + QPoint(x, y);
                // Finds the glyph pixel that lands on this button pixel. When pressed, (5, 5)
                // comes from (4, 4), and (0, 0) would come from (-1, -1), which lies outside the
                // glyph, so the panel must show there.
                const QPoint source(x - c.shift, y - c.shift);
                // White counts as not inked, which is the transparent colour seen from the
                // outside: these pixels must equal the panel's own.
                const bool inked = c.glyph.rect().contains(source) && c.glyph.pixelColor(source) != QColor(Qt::white);
                const QColor expected = inked ? c.glyph.pixelColor(source) : behind.pixelColor(at);
                ASSERT_EQ(image.pixelColor(at), expected) << "at x " << x << ", y " << y;
            }
        }
        // Release and leave bring the button back to its normal state, so that no case inherits
        // hover or a held button. They are sent even where nothing was pressed.
        Send(QEvent::MouseButtonRelease, Qt::NoButton);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
    }
}

} // namespace

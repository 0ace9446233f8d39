/*
 * Checks a TBBut through what it tells its owner, the flags it reports and the pixels it paints.
 * Most tests build a fresh ButtonOnForm, which logs the button's signals in order, then feed it
 * events, setters or pointer moves and compare the log and State() with tables of expected values.
 * Input comes either as hand-made events sent straight to the button, or through the toolkit and
 * the real pointer. Told() empties the log as it reads it, so tests call it once after setup and
 * again after each step. Painting tests render over a colour the button does not use, so that
 * whatever differs is the button's own work.
 */
#include "controls/bbut.h"

#include "pixels.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace controls {

// googletest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of TBButState. Without it a failed comparison of two states would print raw bytes instead of the
// four flags.
void PrintTo(const TBButState& s, std::ostream* os)
{
    *os << "{inside " << s.MouseInside << ", held " << s.ButtonHeld << ", pressed " << s.Pressed << ", hover "
        << s.HoverShown << "}";
}

} // namespace controls

namespace {

using namespace controls;

// The background test looks for this colour in the rendered button, so it has to differ from the
// magenta it renders over and from the teal set as the button's own colour.
const QColor kFormColor(10, 20, 30);
const QColor kFormText(255, 0, 0);
// Both points are in the button's own coordinates. The button is 40 x 40 at (40, 20) on the form,
// so kInside is (50, 30) there, and kOutside is (100, 30), past the right edge but still on the
// 160 x 100 form.
const QPoint kInside(10, 10);
const QPoint kOutside(60, 10);

// Keeps the tables short: State(1, 0, 0, 1) reads as mouse inside, not held, not pressed, hover
// shown. The order of the arguments must stay that of the fields of TBButState, as the braces fill
// them by position.
constexpr TBButState State(bool inside, bool held, bool pressed, bool hover)
{
    return TBButState{inside, held, pressed, hover};
}

// One flat colour keeps its exact value when the picture is stretched, so a test can find the
// drawn area by colour. The 8 x 8 default is smaller than the usual 32 x 32 destination, which
// makes stretching part of what is checked.
TPicture Solid(const QColor& color, QSize size = QSize(8, 8))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return TPicture(TGraphic::Bitmap(image));
}

// A picture button on a form of its own, with the form's colour and font
// known, and what the button tells its owner written down in order.
class ButtonOnForm {
public:
    // Font and palette are set before the button is made, so that it meets them at construction,
    // where the default values are checked against them. Record() comes last, which keeps anything
    // signalled while the button is built and moved out of the log. The form is not shown here; a
    // test that needs an active window calls Activate().
    ButtonOnForm()
    {
        form.resize(160, 100);
        form.move(300, 300);
        form.setFont(TestFont(14, true));
        QPalette palette = form.palette();
        palette.setColor(QPalette::Window, kFormColor);
        palette.setColor(QPalette::WindowText, kFormText);
        form.setPalette(palette);
        button = new TBBut(&form);
        button->move(40, 20);
        Record();
    }

    // Needed wherever a test expects HoverShown after an enter, since an inactive window shows no
    // hover. The assertion returns from this helper alone: a timeout is recorded as a fatal
    // failure, but the calling test runs on.
    void Activate()
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Sends the event directly and synchronously, so the button's signals are in the log when this
    // returns. The three positions name the same point in button, form and screen coordinates:
    // (10, 10) in the button is (50, 30) in the form. The real pointer does not move.
    void Enter(QPoint pos = kInside)
    {
        QEnterEvent event(pos, button->mapTo(&form, pos), button->mapToGlobal(pos));
        QApplication::sendEvent(button, &event);
    }

    void Leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(button, &event);
    }

    // held is the set of buttons down after the event, as Qt reports it: a left press passes
    // LeftButton in both arguments, its release passes NoButton as held, and a move passes
    // NoButton as which, with held telling that a drag is going on.
    void Mouse(QEvent::Type type, Qt::MouseButton which, Qt::MouseButtons held, QPoint pos)
    {
        QMouseEvent event(type, pos, button->mapToGlobal(pos), which, held, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }

    void Press(QPoint pos = kInside) { Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, pos); }

    void Release(QPoint pos = kInside) { Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, pos); }

    // What was told since the last call, separated by blanks.
    std::string Told()
    {
        std::string text;
        for (const std::string& event : log)
            text += (text.empty() ? "" : " ") + event;
        // Each call starts a new stretch of the log, so the next one returns just what happened in
        // between, or an empty string if the button stayed silent. Calls whose result is ignored
        // throw away what the setup caused.
        log.clear();
        return text;
    }

    QImage Render() { return RenderOver(button, Qt::magenta); }

    // Owns the button through Qt's parent-child relation, so the button goes with the form and
    // must not be deleted by a test.
    QWidget form;
    TBBut* button = nullptr;
    std::vector<std::string> log;

private:
    // The connections capture this, so the object must stay where it was built while the button
    // lives. They have no receiver object and thus run directly inside the emitting call, which
    // makes the order of the log the order of the signals.
    void Record()
    {
        const auto note = [this](const char* what) {
            return [this, what](TBBut* sender) {
                EXPECT_EQ(sender, button);
                log.push_back(what);
            };
        };
        // Writes name and position, such as "down@10,10" for a left press at kInside and
        // "right-down@10,10" for a right one. Every button other than the left gets the "right-"
        // prefix, the middle one included. The modifiers are not recorded.
        const auto noteAt = [this](const char* what) {
            return [this, what](TBBut*, Qt::MouseButton which, Qt::KeyboardModifiers, QPoint pos) {
                const std::string prefix = which == Qt::LeftButton ? "" : "right-";
                log.push_back(prefix + what + "@" + std::to_string(pos.x()) + "," + std::to_string(pos.y()));
            };
        };
        QObject::connect(button, &TBBut::OnClick, note("click"));
        QObject::connect(button, &TBBut::OnMouseEnter, note("enter"));
        QObject::connect(button, &TBBut::OnMouseLeave, note("leave"));
        QObject::connect(button, &TBBut::OnDBClick, note("dbclick"));
        QObject::connect(button, &TBBut::OnPress, note("press"));
        QObject::connect(button, &TBBut::OnRelease, note("release"));
        QObject::connect(button, &TBBut::OnPropertyChange, note("change"));
        QObject::connect(button, &TBBut::OnMouseDown, noteAt("down"));
        QObject::connect(button, &TBBut::OnMouseUp, noteAt("up"));
    }
};

// Later tests build on these defaults without setting them again: size 40 and Corner 4 give the
// picture rectangle (4, 4, 32, 32), since 40 - 2 * 4 = 32, and UnMouse 1 moves it to (5, 5) while
// pressed. A changed default breaks their expected rectangles too.
TEST(BButTest, ConstructionGivesTheDocumentedValues)
{
    ButtonOnForm on;
    const TBBut* b = on.button;
    EXPECT_EQ(b->State(), TBButState{});
    EXPECT_EQ(b->Shape(), bsBox);
    EXPECT_EQ(b->Style(), bsRaised);
    EXPECT_EQ(b->size(), QSize(40, 40));
    EXPECT_TRUE(b->PictDown().Empty());
    EXPECT_TRUE(b->PictUp().Empty());
    EXPECT_TRUE(b->PictEn().Empty());
    EXPECT_EQ(b->Corner(), 4);
    EXPECT_FALSE(b->TranspPict());
    EXPECT_FALSE(b->Transparent());
    EXPECT_EQ(b->Color(), clBtnFace);
    EXPECT_TRUE(b->ParentColor());
    const TFont formFont{on.form.font(), kFormText};
    EXPECT_EQ(b->Font(), formFont);
    EXPECT_EQ(b->FontDown(), formFont);
    EXPECT_TRUE(b->ParentFont());
    EXPECT_TRUE(b->UseFontDown());
    EXPECT_EQ(b->UnMouse(), 1);
    EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(b->Caption().isEmpty());
}

// Each step: what the button is told, what it then tells its owner, and
// its flags afterwards. Positions of moves and presses are the button's own.
TEST(BButTest, MouseSequencesDriveTheStateMachine)
{
    enum class Act { Enter, Leave, Press, Release, DoubleClick, HeldMove, RightPress };
    struct Step {
        Act act;
        QPoint pos;
        const char* told;
        TBButState state;
    };
    // active shows and activates the form, and hoverPicture fills PictEn. The hover flag in the
    // expected states needs both, as the sequences with one of them off show: they enter with
    // State(1, 0, 0, 0) instead of State(1, 0, 0, 1).
    struct Sequence {
        const char* name;
        bool active;
        bool enabled;
        bool hoverPicture;
        std::vector<Step> steps;
    };
    const QPoint in = kInside;
    const QPoint out = kOutside;
    // Differs from kInside so that the log can tell positions apart: the press made by re-entering
    // is reported at 0,0, while the release after it carries the real position, 12,13.
    const QPoint back(12, 13);
    const std::vector<Sequence> sequences = {
        {"click over the active window",
         true,
         true,
         true,
         {{Act::Enter, in, "enter", State(1, 0, 0, 1)},
          {Act::Press, in, "down@10,10 press", State(1, 1, 1, 1)},
          {Act::Release, in, "up@10,10 click release", State(1, 0, 0, 1)},
          {Act::Leave, in, "leave", State(0, 0, 0, 0)}}},
        // Re-entering with the button held is a fresh press at (0, 0).
        {"press, leave, re-enter, release outside",
         true,
         true,
         true,
         {{Act::Enter, in, "enter", State(1, 0, 0, 1)},
          {Act::Press, in, "down@10,10 press", State(1, 1, 1, 1)},
          {Act::Leave, in, "leave", State(0, 1, 0, 0)},
          {Act::Enter, in, "down@0,0 press enter", State(1, 1, 1, 1)},
          {Act::Leave, in, "leave", State(0, 1, 0, 0)},
          {Act::Release, out, "up@60,10 release", State(0, 0, 0, 0)}}},
        // While the button is held the toolkit withholds enter and leave; the
        // button follows the edge from its own moves, and the toolkit's late
        // leave after the release counts no second time.
        {"held button follows its moves across the edge",
         true,
         true,
         true,
         {{Act::Enter, in, "enter", State(1, 0, 0, 1)},
          {Act::Press, in, "down@10,10 press", State(1, 1, 1, 1)},
          {Act::HeldMove, in, "", State(1, 1, 1, 1)},
          {Act::HeldMove, out, "leave", State(0, 1, 0, 0)},
          {Act::HeldMove, back, "down@0,0 press enter", State(1, 1, 1, 1)},
          {Act::HeldMove, out, "leave", State(0, 1, 0, 0)},
          {Act::Release, out, "up@60,10 release", State(0, 0, 0, 0)},
          {Act::Leave, out, "", State(0, 0, 0, 0)}}},
        {"re-entered by a move and released inside clicks",
         true,
         true,
         true,
         {{Act::Enter, in, "enter", State(1, 0, 0, 1)},
          {Act::Press, in, "down@10,10 press", State(1, 1, 1, 1)},
          {Act::HeldMove, out, "leave", State(0, 1, 0, 0)},
          {Act::HeldMove, back, "down@0,0 press enter", State(1, 1, 1, 1)},
          {Act::Release, back, "up@12,13 click release", State(1, 0, 0, 1)}}},
        // The second press arrives as a double click: no pressed look, no
        // mouse-down, but its release clicks again.
        {"double click",
         true,
         true,
         true,
         {{Act::Enter, in, "enter", State(1, 0, 0, 1)},
          {Act::Press, in, "down@10,10 press", State(1, 1, 1, 1)},
          {Act::Release, in, "up@10,10 click release", State(1, 0, 0, 1)},
          {Act::DoubleClick, in, "change dbclick", State(1, 0, 0, 1)},
          {Act::Release, in, "up@10,10 click release", State(1, 0, 0, 1)}}},
        {"inactive window shows no hover but clicks",
         false,
         true,
         true,
         {{Act::Enter, in, "enter", State(1, 0, 0, 0)},
          {Act::Press, in, "down@10,10 press", State(1, 1, 1, 0)},
          {Act::Release, in, "up@10,10 click release", State(1, 0, 0, 0)},
          {Act::Leave, in, "leave", State(0, 0, 0, 0)}}},
        {"no hover picture",
         true,
         true,
         false,
         {{Act::Enter, in, "enter", State(1, 0, 0, 0)}, {Act::Leave, in, "leave", State(0, 0, 0, 0)}}},
        {"disabled button ignores everything",
         true,
         false,
         true,
         {{Act::Enter, in, "", State(0, 0, 0, 0)},
          {Act::Press, in, "", State(0, 0, 0, 0)},
          {Act::Release, in, "", State(0, 0, 0, 0)},
          {Act::DoubleClick, in, "", State(0, 0, 0, 0)},
          {Act::Leave, in, "", State(0, 0, 0, 0)}}},
        // A press the button gets without having seen the mouse come in (the
        // pointer jumped onto it) counts where it is: over the button.
        {"press without an enter before it",
         true,
         true,
         true,
         {{Act::Press, in, "enter down@10,10 press", State(1, 1, 1, 1)},
          {Act::Release, in, "up@10,10 click release", State(1, 0, 0, 1)}}},
        {"right button only reports",
         true,
         true,
         true,
         {{Act::Enter, in, "enter", State(1, 0, 0, 1)},
          {Act::RightPress, in, "right-down@10,10", State(1, 0, 0, 1)}}},
    };

    // A new form and button for each sequence, so no held or inside flag leaks from one into the
    // next.
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        ButtonOnForm on;
        on.button->SetPictUp(Solid(Qt::red));
        if (sequence.hoverPicture)
            on.button->SetPictEn(Solid(Qt::green));
        on.button->setEnabled(sequence.enabled);
        if (sequence.active)
            on.Activate();
        // Drops the "change" that SetPictUp caused, and whatever activation may have added, so the
        // first step is compared with its own signals alone.
        on.Told();
        int index = 0;
        for (const Step& step : sequence.steps) {
            SCOPED_TRACE("step " + std::to_string(++index));
            switch (step.act) {
            case Act::Enter:
                on.Enter(step.pos);
                break;
            case Act::Leave:
                on.Leave();
                break;
            case Act::Press:
                on.Press(step.pos);
                break;
            case Act::Release:
                on.Release(step.pos);
                break;
            case Act::DoubleClick:
                on.Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, step.pos);
                break;
            case Act::HeldMove:
                on.Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, step.pos);
                break;
            case Act::RightPress:
                on.Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, step.pos);
                break;
            }
            EXPECT_EQ(on.Told(), step.told);
            EXPECT_EQ(on.button->State(), step.state);
            // The bevel has to follow the Pressed flag and not ButtonHeld: after a held button is
            // left, the state is (0, 1, 0, 0) and the style is raised again, although the mouse
            // button is still down.
            EXPECT_EQ(on.button->Style(), step.state.Pressed ? bsLowered : bsRaised);
        }
    }
}

// The same machine fed by the toolkit itself: mouse input at window level,
// from which it makes enter and leave, holds them back while the button is
// held, and turns the second press of a double click into a double click.
TEST(BButTest, ToolkitInputGivesTheSameSequences)
{
    enum class Act { Move, Press, Release, DoubleClick };
    struct Step {
        Act act;
        QPoint at; // in the form
        const char* told;
        TBButState state;
    };
    ButtonOnForm on;
    on.button->SetPictEn(Solid(Qt::green));
    on.Activate();
    // The native window exists only once the form has been shown, so this has to come after
    // Activate(); before that windowHandle() may be null.
    QWindow* window = on.form.windowHandle();
    // Positions here are in the form: in is (50, 30), back is (52, 33). out is (150, 90), which
    // the button sees as (110, 70) once its own place (40, 20) is taken off, hence "up@110,70" in
    // the release step.
    const QPoint in = on.button->mapTo(&on.form, kInside);
    const QPoint back = in + QPoint(2, 3);
    const QPoint out(150, 90);
    // The toolkit drops a move to where it last saw the pointer, so the
    // first move goes where this sequence does not end.
    const Step steps[] = {
        {Act::Move, out - QPoint(9, 9), "", State(0, 0, 0, 0)},
        {Act::Move, in, "enter", State(1, 0, 0, 1)},
        {Act::Press, in, "down@10,10 press", State(1, 1, 1, 1)},
        {Act::Move, out, "leave", State(0, 1, 0, 0)},
        {Act::Move, back, "down@0,0 press enter", State(1, 1, 1, 1)},
        {Act::Move, out, "leave", State(0, 1, 0, 0)},
        {Act::Release, out, "up@110,70 release", State(0, 0, 0, 0)},
        {Act::Move, in, "enter", State(1, 0, 0, 1)},
        {Act::DoubleClick, in, "down@10,10 press up@10,10 click release change dbclick up@10,10 click release",
         State(1, 0, 0, 1)},
        {Act::Move, out, "leave", State(0, 0, 0, 0)},
    };
    on.Told();
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++index));
        switch (step.act) {
        case Act::Move:
            QTest::mouseMove(window, step.at);
            break;
        case Act::Press:
            QTest::mousePress(window, Qt::LeftButton, {}, step.at);
            break;
        case Act::Release:
            QTest::mouseRelease(window, Qt::LeftButton, {}, step.at);
            break;
        // One call delivers press, release, second press and second release. The first pair clicks
        // normally, the second press comes in as a double click and reports "change dbclick", and
        // the last release clicks again, so the step expects two clicks in one string.
        case Act::DoubleClick:
            QTest::mouseDClick(window, Qt::LeftButton, {}, step.at);
            break;
        }
        EXPECT_EQ(on.Told(), step.told);
        EXPECT_EQ(on.button->State(), step.state);
    }
}

// Activation counts at the moment the mouse enters. A button entered in an inactive window shows
// no hover, but one already shown is not taken down when another window becomes active.
TEST(BButTest, HoverStaysWhenTheWindowLosesActivation)
{
    ButtonOnForm on;
    on.button->SetPictEn(Solid(Qt::green));
    on.Activate();
    on.Enter();
    ASSERT_TRUE(on.button->State().HoverShown);

    QWidget other;
    other.move(0, 0);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(on.button->State().HoverShown);
}

// A button that moves while the pointer stands still (the enlarge button when
// the window changes size) shows its hover picture only if the pointer is
// still over it.
TEST(BButTest, HoverFollowsThePointerWhenTheButtonMovesUnderIt)
{
    // The pointer stands at (10, 10) in the button. A shift of (60, 0) leaves it at (-50, 10),
    // outside, so the button reports a leave; a shift of (5, 5) leaves it at (5, 5), still inside,
    // so nothing is told and the hover stays.
    struct Case {
        const char* name;
        QPoint shift;
        const char* told;
        TBButState state;
    };
    const Case cases[] = {
        {"moved away", {60, 0}, "leave", State(0, 0, 0, 0)},
        {"still under the pointer", {5, 5}, "", State(1, 0, 0, 1)},
    };
    // The test moves the real pointer, because the button's answer depends on where it stands
    // after the move. The old position is put back at the end.
    const QPoint pointerBefore = QCursor::pos();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonOnForm on;
        on.button->SetPictEn(Solid(Qt::green));
        on.Activate();
        QCursor::setPos(on.button->mapToGlobal(kInside));
        // The enter caused by setPos arrives through the window system at some later time, so the
        // test runs the event loop until the hover shows. The move of the button below is
        // different: its result is checked at once, so it has to be handled within move().
        ASSERT_TRUE(QTest::qWaitFor([&] { return on.button->State().HoverShown; }));
        on.Told();

        on.button->move(on.button->pos() + c.shift);

        EXPECT_EQ(on.Told(), c.told);
        EXPECT_EQ(on.button->State(), c.state);
    }
    QCursor::setPos(pointerBefore);
}

// A button that moved away from the pointer (it left) is clicked where it
// now is by a pointer that jumps there, as on a touch screen, with no enter
// from the toolkit, which still takes the pointer to be over the button.
TEST(BButTest, APointerThatJumpsOntoTheButtonPressesAndClicksIt)
{
    ButtonOnForm on;
    on.button->SetPictEn(Solid(Qt::green));
    on.Activate();
    QWindow* window = on.form.windowHandle();
    const QPoint pointerBefore = QCursor::pos();
    QCursor::setPos(on.button->mapToGlobal(kInside));
    ASSERT_TRUE(QTest::qWaitFor([&] { return on.button->State().HoverShown; }));
    // The pointer stays at (50, 30) in the form while the button now starts at x = 100. That is
    // the leave checked in the next line, and the button's flags are all clear before the press.
    on.button->move(on.button->pos() + QPoint(60, 0));
    ASSERT_EQ(on.button->State(), State(0, 0, 0, 0));
    on.Told();

    // Must be worked out after the move: the same inner point is now (110, 30) in the form. Taken
    // earlier it would give the place the button has left.
    const QPoint there = on.button->mapTo(&on.form, kInside);
    QTest::mousePress(window, Qt::LeftButton, {}, there);
    EXPECT_EQ(on.button->State(), State(1, 1, 1, 1));
    QTest::mouseRelease(window, Qt::LeftButton, {}, there);
    // The leading "enter" comes from the press itself, which finds the mouse not yet counted as
    // inside. It has to come before "down" so that the owner sees the same order as with an
    // ordinary enter and press.
    EXPECT_EQ(on.Told(), "enter down@10,10 press up@10,10 click release");
    EXPECT_EQ(on.button->State(), State(1, 0, 0, 1));
    QCursor::setPos(pointerBefore);
}

// Click() goes past the mouse handling altogether: no down, press, up or release is told, the
// flags stay clear and the bevel does not move. The log is not emptied after setEnabled(false), so
// the single "click" also shows that disabling tells the owner nothing.
TEST(BButTest, ClickByCodeFiresOnClickAloneAlsoWhenDisabled)
{
    ButtonOnForm on;
    on.button->setEnabled(false);
    on.button->Click();
    EXPECT_EQ(on.Told(), "click");
    EXPECT_EQ(on.button->State(), TBButState{});
    EXPECT_EQ(on.button->Style(), bsRaised);
}

// The setters do not compare with the value held: each one tells the owner
// and repaints, except those noted.
TEST(BButTest, SettersNotifyAndRepaint)
{
    ButtonOnForm on;
    TBBut* b = on.button;
    on.form.show();
    // A widget that is not on screen gets no paint events, so the counts below mean something only
    // after the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&on.form));
    PaintCounter paints(b);
    const TFont font{TestFont(9), Qt::blue};

    // The cases run in order on the same button, and some rely on earlier ones: the FontDown case
    // expects ParentFont to be off already because the Font case before it turned it off, and the
    // Style case needs the style still raised. Insert or reorder cases with that in mind. Setting
    // Color tells twice, once more for ParentColor, yet the two repaint requests end in one paint.
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* told;
        int paints;
        std::function<bool()> holds;
    };
    const std::vector<Case> cases = {
        {"TranspPict, same value", [&] { b->SetTranspPict(false); }, "change", 1, [] { return true; }},
        {"Transparent, same value", [&] { b->SetTransparent(false); }, "change", 1, [] { return true; }},
        {"ParentFont, same value", [&] { b->SetParentFont(true); }, "change", 1, [] { return true; }},
        {"Corner, same value", [&] { b->SetCorner(4); }, "change", 1, [] { return true; }},
        {"UnMouse", [&] { b->SetUnMouse(-2); }, "change", 1, [&] { return b->UnMouse() == -2; }},
        {"UseFontDown", [&] { b->SetUseFontDown(true); }, "change", 1, [] { return true; }},
        {"Caption", [&] { b->SetCaption(QStringLiteral("Ok")); }, "change", 1,
         [&] { return b->Caption() == QStringLiteral("Ok"); }},
        {"ParentColor", [&] { b->SetParentColor(true); }, "change", 1, [] { return true; }},
        {"Color turns ParentColor off", [&] { b->SetColor(clTeal); }, "change change", 1,
         [&] { return b->Color() == clTeal && !b->ParentColor(); }},
        {"Font turns ParentFont off", [&] { b->SetFont(font); }, "change", 1,
         [&] { return b->Font() == font && !b->ParentFont(); }},
        {"FontDown changes nothing else", [&] { b->SetFontDown(font); }, "", 1,
         [&] { return b->FontDown() == font && b->UseFontDown() && !b->ParentFont(); }},
        {"PictUp", [&] { b->SetPictUp(Solid(Qt::red)); }, "change", 1, [&] { return !b->PictUp().Empty(); }},
        {"PictDown", [&] { b->SetPictDown(Solid(Qt::blue)); }, "change", 1, [&] { return !b->PictDown().Empty(); }},
        {"a picture for PictEn is taken silently", [&] { b->SetPictEn(Solid(Qt::green)); }, "", 0,
         [&] { return !b->PictEn().Empty(); }},
        {"Style to the same value", [&] { b->SetStyle(bsRaised); }, "", 0, [] { return true; }},
        {"Style to a new value", [&] { b->SetStyle(bsLowered); }, "", 1, [&] { return b->Style() == bsLowered; }},
        {"Shape to the same value", [&] { b->SetShape(bsBox); }, "", 0, [] { return true; }},
        {"Shape to a new value", [&] { b->SetShape(bsSpacer); }, "", 1, [&] { return b->Shape() == bsSpacer; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Paints and signals are cleared right before the setter runs, so each case is charged
        // only with its own effects.
        paints.Reset();
        on.Told();
        c.set();
        EXPECT_EQ(on.Told(), c.told);
        EXPECT_EQ(paints.Settled(), c.paints);
        EXPECT_TRUE(c.holds());
    }
}

TEST(BButTest, EmptyingPictEnEndsTheHoverShownNow)
{
    ButtonOnForm on;
    TBBut* b = on.button;
    b->SetShape(bsSpacer);
    b->SetPictUp(Solid(Qt::red));
    b->SetPictEn(Solid(Qt::green));
    on.Activate();
    on.Enter();
    ASSERT_TRUE(b->State().HoverShown);
    PaintCounter paints(b);
    paints.Reset();
    on.Told();

    // Setting a filled PictEn is silent, as the setter table shows, but emptying it while the
    // hover is on changes what is seen, so the owner is told and the button repaints. MouseInside
    // stays set because the pointer has not moved, and the picture falls back to PictUp in its
    // normal place, (4, 4, 32, 32).
    b->SetPictEn(TPicture());
    EXPECT_EQ(on.Told(), "change");
    EXPECT_EQ(paints.Settled(), 1);
    EXPECT_FALSE(b->State().HoverShown);
    EXPECT_TRUE(b->State().MouseInside);
    EXPECT_EQ(BoundsOfColor(on.Render(), QColor(Qt::red)), QRect(4, 4, 32, 32));
}

// Which picture shows where: the destination is inset by Corner and, while
// pressed, moved by UnMouse; the pressed state falls back from PictDown to
// PictEn to PictUp, while the normal state looks only at PictUp.
TEST(BButTest, PictureChoiceAndPlace)
{
    enum class Look { Normal, Hover, Pressed };
    // where is the inset square, moved by UnMouse if pressed and cut off at the button's edge.
    // With side 20, Corner 0 and UnMouse 1, the 20 x 20 square starts at (1, 1) and only 19 x 19
    // of it fits. With Corner 4 and UnMouse -2 it starts at 4 - 2 = 2. Without PictUp neither the
    // normal nor the hover look draws anything, even though PictEn is filled and the hover flag is
    // set.
    struct Case {
        const char* name;
        int side;
        int corner;
        int unMouse;
        bool up, en, down;
        Look look;
        QColor shown; // invalid: nothing drawn
        QRect where;
    };
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), none;
    const Case cases[] = {
        {"normal, Corner 4 on 40 x 40", 40, 4, 1, true, true, false, Look::Normal, red, {4, 4, 32, 32}},
        {"hover", 40, 4, 1, true, true, false, Look::Hover, green, {4, 4, 32, 32}},
        {"pressed without PictDown shows PictEn moved",
         40,
         4,
         1,
         true,
         true,
         false,
         Look::Pressed,
         green,
         {5, 5, 32, 32}},
        {"pressed with PictDown", 40, 4, 1, true, true, true, Look::Pressed, blue, {5, 5, 32, 32}},
        {"pressed with PictUp alone", 40, 4, 1, true, false, false, Look::Pressed, red, {5, 5, 32, 32}},
        {"Corner 0 on 20 x 20, pressed: last column and row fall off",
         20,
         0,
         1,
         true,
         true,
         false,
         Look::Pressed,
         green,
         {1, 1, 19, 19}},
        {"UnMouse -2 moves left and up", 40, 4, -2, true, true, false, Look::Pressed, green, {2, 2, 32, 32}},
        {"no PictUp, normal", 40, 4, 1, false, true, false, Look::Normal, none, {}},
        {"no PictUp, hover", 40, 4, 1, false, true, false, Look::Hover, none, {}},
        {"no PictUp, pressed", 40, 4, 1, false, true, false, Look::Pressed, green, {5, 5, 32, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonOnForm on;
        TBBut* b = on.button;
        b->resize(c.side, c.side);
        b->SetShape(bsSpacer);
        b->SetTransparent(true);
        b->SetCorner(std::uint16_t(c.corner));
        b->SetUnMouse(std::int8_t(c.unMouse));
        if (c.up)
            b->SetPictUp(Solid(red));
        if (c.en)
            b->SetPictEn(Solid(green));
        if (c.down)
            b->SetPictDown(Solid(blue));
        // Only the hover look activates the form. The pressed look stays in an inactive window, so
        // HoverShown is off there and a PictEn that appears can come only from the pressed
        // fallback; the assertion below holds the setup to that.
        if (c.look == Look::Hover)
            on.Activate();
        if (c.look != Look::Normal)
            on.Enter();
        if (c.look == Look::Pressed)
            on.Press();
        ASSERT_EQ(b->State().HoverShown, c.look == Look::Hover);

        const QImage image = on.Render();
        // The two checks complement each other: the bounds of all ink show that nothing was
        // painted elsewhere, the bounds of the colour that the right picture was chosen. With
        // nothing drawn, where is the null rectangle and the ink check alone decides.
        EXPECT_EQ(BoundsOfInk(image, Qt::magenta), c.where);
        if (c.shown.isValid()) {
            EXPECT_EQ(BoundsOfColor(image, c.shown), c.where);
        }
    }
}

// A red 4 x 4 square on white, 10 x 10: white is the transparent colour.
TPicture RedOnWhite()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The painter is a temporary and ends with this statement, so drawing is finished before the
    // image is handed on in the next line.
    QPainter(&image).fillRect(3, 3, 4, 4, Qt::red);
    return TPicture(TGraphic::Bitmap(image));
}

TEST(BButTest, BitmapTransparencyFollowsTranspPictAsTheStatesApplyIt)
{
    const QRect square(3, 3, 4, 4);
    const QRect whole(0, 0, 10, 10);
    struct Case {
        const char* name;
        std::function<void(ButtonOnForm&)> setUp;
        QRect ink; // all that is not left out
    };
    const std::vector<Case> cases = {
        {"on: white left out",
         [](ButtonOnForm& on) {
             on.button->SetTranspPict(true);
             on.button->SetPictUp(RedOnWhite());
         },
         square},
        {"off: white drawn", [](ButtonOnForm& on) { on.button->SetPictUp(RedOnWhite()); }, whole},
        {"switched on later: the normal state applies it when drawing",
         [](ButtonOnForm& on) {
             on.button->SetPictUp(RedOnWhite());
             on.button->SetTranspPict(true);
         },
         square},
        // A PictEn drawn in place of PictDown keeps what its setter gave it.
        {"pressed fallback keeps the transparency from its setter",
         [](ButtonOnForm& on) {
             on.button->SetPictUp(Solid(Qt::blue));
             // The order is the point of this case: PictEn is set while TranspPict is still off,
             // and switching it on afterwards does not reach a PictEn shown as a fallback, so its
             // white is drawn. With the two calls swapped the case would no longer test that.
             on.button->SetPictEn(RedOnWhite());
             on.button->SetTranspPict(true);
             // Without this the default UnMouse of 1 would shift the pressed picture by a pixel,
             // and neither square nor whole would fit.
             on.button->SetUnMouse(0);
             on.Enter();
             // The button is 10 x 10 here, so its last pixel is (9, 9) and the default kInside
             // would lie just outside it.
             on.Press({5, 5});
         },
         whole},
        {"pressed PictDown takes TranspPict",
         [](ButtonOnForm& on) {
             on.button->SetPictDown(RedOnWhite());
             on.button->SetTranspPict(true);
             on.button->SetUnMouse(0);
             on.Enter();
             on.Press({5, 5});
         },
         square},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonOnForm on;
        // The button is as large as the bitmap and Corner is 0, so the picture is drawn pixel for
        // pixel and the expected rectangles can be given in the bitmap's own coordinates.
        on.button->resize(10, 10);
        on.button->SetShape(bsSpacer);
        on.button->SetTransparent(true);
        on.button->SetCorner(0);
        c.setUp(on);
        const QImage image = on.Render();
        EXPECT_EQ(BoundsOfInk(image, Qt::magenta), c.ink);
        EXPECT_EQ(BoundsOfColor(image, Qt::red), square);
    }
}

// A 16 x 16 icon: a red square and a white square on a transparent ground.
TPicture SmallIcon()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(2, 2, 4, 4, Qt::red);
    // The white square tells the icon's own white from its transparent ground. On the white work
    // bitmap both look the same, so with TranspPict on both are left out and only the red square
    // remains.
    painter.fillRect(8, 8, 4, 4, Qt::white);
    return TPicture(TGraphic::Icon(image));
}

// An icon is drawn at its own size onto a white work bitmap of the
// application icon's size, and that bitmap is stretched; here it is
// stretched to twice its size.
TEST(BButTest, IconsAreDrawnThroughAWorkBitmapOfTheApplicationIconSize)
{
    // One number serves for width and height, hence the check that the icon size is square, and
    // the 16 x 16 icon has to fit on it. If it were 32, dest would be 64 x 64 at (4, 4) and the
    // button 72 x 72. The icon's red square (2, 2, 4, 4) doubles to (4, 4, 8, 8) and, inset by the
    // corner, lands at (8, 8).
    const int work = ApplicationIconSize().width();
    ASSERT_EQ(ApplicationIconSize().height(), work);
    ASSERT_GE(work, 16);
    const int corner = 4;
    const QRect dest(corner, corner, 2 * work, 2 * work);
    const QRect red(corner + 4, corner + 4, 8, 8);

    struct Case {
        const char* name;
        bool transpPict;
        bool hover;       // hover picture is a bitmap, so the work bitmap stays blank
        bool pressedDown; // the icon is PictDown and the button is pressed
        QRect redAt;
        QRect whiteAt;
        QRect ink;
    };
    const Case cases[] = {
        {"TranspPict on: icon's white and transparent area left out", true, false, false, red, {}, red},
        {"TranspPict off: the work bitmap's white shows", false, false, false, red, dest, dest},
        {"hover with a bitmap PictEn: blank work bitmap", false, true, false, {}, dest, dest},
        {"pressed PictDown icon, moved by UnMouse", true, false, true, red.translated(1, 1), {}, red.translated(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonOnForm on;
        TBBut* b = on.button;
        b->resize(2 * work + 2 * corner, 2 * work + 2 * corner);
        b->SetShape(bsSpacer);
        b->SetTransparent(true);
        b->SetTranspPict(c.transpPict);
        b->SetPictUp(SmallIcon());
        // Set in every case but never expected in the result: in the normal look PictUp is used,
        // pressed PictDown comes first, and in the hover case the work bitmap made for the icon is
        // drawn, still blank, so all of dest is white.
        b->SetPictEn(Solid(Qt::green));
        if (c.pressedDown) {
            b->SetPictDown(SmallIcon());
            on.Enter();
            on.Press();
        }
        if (c.hover) {
            on.Activate();
            on.Enter();
        }
        const QImage image = on.Render();
        EXPECT_EQ(BoundsOfInk(image, Qt::magenta), c.ink);
        EXPECT_EQ(BoundsOfColor(image, Qt::red), c.redAt);
        // With TranspPict on, the ink check already limits everything drawn to the red square, so
        // white is looked for only when it is off.
        if (!c.transpPict) {
            EXPECT_EQ(BoundsOfColor(image, Qt::white), c.whiteAt);
        }
    }
}

TEST(BButTest, BackgroundCoversAllButTheOutermostPixelAfterTheBevel)
{
    struct Case {
        const char* name;
        TBevelShape shape;
        std::function<void(TBBut*)> setUp;
        QColor fill;   // invalid: no background
        QColor corner; // top-left pixel
    };
    const QColor light = Opaque(ColorToQColor(clBtnHighlight));
    const std::vector<Case> cases = {
        {"parent form's colour", bsSpacer, [](TBBut*) {}, kFormColor, Qt::magenta},
        {"own colour", bsSpacer, [](TBBut* b) { b->SetColor(clTeal); }, QColor(0, 128, 128), Qt::magenta},
        {"bevel stays visible around it", bsBox, [](TBBut*) {}, kFormColor, light},
        {"transparent button paints none", bsSpacer, [](TBBut* b) { b->SetTransparent(true); }, QColor(),
         Qt::magenta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonOnForm on;
        on.button->resize(30, 20);
        on.button->SetShape(c.shape);
        c.setUp(on.button);
        const QImage image = on.Render();
        EXPECT_EQ(image.pixelColor(0, 0), c.corner);
        if (c.fill.isValid()) {
            // The fill leaves a frame one pixel wide: on 30 x 20 that is 28 x 18 from (1, 1). The
            // pixel at (0, 0) shows what is left there, magenta with no bevel and the highlight
            // colour with a box. A fill over the whole area, painted after the bevel, would wipe
            // the bevel out.
            EXPECT_EQ(BoundsOfColor(image, c.fill), QRect(1, 1, 28, 18));
        } else {
            EXPECT_TRUE(BoundsOfInk(image, Qt::magenta).isNull());
        }
    }
}

// Fonts in three colours on black: form red, Font green, FontDown blue. The
// ink of the caption carries only the chosen colour's channel.
TEST(BButTest, CaptionFontFollowsStateAndSwitches)
{
    struct Case {
        const char* name;
        bool parentFont;
        bool useFontDown;
        bool pressed;
        QColor ink;
    };
    const Case cases[] = {
        {"normal, parent font", true, true, false, Qt::red},
        {"normal, own font", false, true, false, Qt::green},
        {"pressed, FontDown", true, true, true, Qt::blue},
        {"pressed without FontDown: Font, not the parent's", true, false, true, Qt::green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonOnForm on;
        TBBut* b = on.button;
        b->SetShape(bsSpacer);
        b->SetTransparent(true);
        b->SetCaption(QStringLiteral("W"));
        b->SetFont({TestFont(20, true), Qt::green});
        b->SetFontDown({TestFont(20, true), Qt::blue});
        // Has to follow SetFont, which turns ParentFont off by itself; called earlier, the
        // parent-font cases would end up with the button's own font.
        b->SetParentFont(c.parentFont);
        b->SetUseFontDown(c.useFontDown);
        if (c.pressed) {
            on.Enter();
            on.Press();
        }
        // Black adds nothing to any channel, so smoothed glyph edges are just darker shades of the
        // font colour. Over magenta, red and blue would be present at the edges whatever font was
        // used. For the same reason the loop asks only whether a channel is zero, not for an exact
        // colour.
        const QImage image = RenderOver(b, Qt::black);
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                if (p == QColor(Qt::black))
                    continue;
                ++inked;
                ASSERT_EQ(p.red() != 0, c.ink.red() != 0) << "at " << x << ", " << y;
                ASSERT_EQ(p.green() != 0, c.ink.green() != 0) << "at " << x << ", " << y;
                ASSERT_EQ(p.blue() != 0, c.ink.blue() != 0) << "at " << x << ", " << y;
            }
        }
        // A caption that was not drawn at all would pass the loop without a single comparison, so
        // some ink is required.
        EXPECT_GT(inked, 0);
    }
}

// Centring truncates toward zero, unlike the panel's rounding; pressed, the
// caption moves by UnMouse. The caption is found by comparing with a button
// whose centred position is a whole number (6, 5).
TEST(BButTest, CaptionCentringTruncatesTowardZeroAndMovesWhenPressed)
{
    const QString caption = QStringLiteral("Обзор");
    // Must be the font ButtonOnForm gives its form, which the caption uses by default; otherwise
    // the measured width would not match the drawn text and the halves below would come out wrong.
    const QFontMetrics metrics(TestFont(14, true));
    const int textWidth = metrics.horizontalAdvance(caption);
    // Ten pixels more than the line height put the caption at y = 5 exactly, so only the
    // horizontal centring involves a half pixel.
    const int height = metrics.height() + 10;

    const auto render = [&](int width, int unMouse, bool pressed) {
        ButtonOnForm on;
        on.button->resize(width, height);
        on.button->SetShape(bsSpacer);
        on.button->SetTransparent(true);
        on.button->SetCaption(caption);
        on.button->SetUnMouse(std::int8_t(unMouse));
        if (pressed) {
            on.Enter();
            on.Press();
        }
        return on.Render();
    };
    const QImage atWhole = render(textWidth + 12, 1, false);

    const struct {
        const char* name;
        // Half of this is the caption's x: 13 / 2 gives 6 and -11 / 2 gives -5, where rounding
        // down would give -6. A negative value means a button narrower than its text. While
        // pressed, UnMouse is added after the division and to y as well: 6 - 2 = 4 and 5 - 2 = 3.
        int extra; // button width minus text width
        int unMouse;
        bool pressed;
        QPoint at;
    } cases[] = {
        {"6.5 gives 6", 13, 1, false, {6, 5}},
        {"7.5 gives 7", 15, 1, false, {7, 5}},
        {"-5.5 gives -5", -11, 1, false, {-5, 5}},
        {"-4.5 gives -4", -9, 1, false, {-4, 5}},
        {"pressed moves right and down", 13, 1, true, {7, 6}},
        {"pressed with UnMouse -2 moves left and up", 13, -2, true, {4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected shifts against the reference at (6, 5) run from -11 to 1 across, since -5 -
        // 6 = -11, and from -2 to 1 down. The rectangle passed has to cover them, so a new case
        // with a larger shift needs a larger one.
        const std::optional<QPoint> moved = OffsetOf(render(textWidth + c.extra, c.unMouse, c.pressed), atWhole,
                                                     Qt::magenta, QRect(-16, -3, 33, 7));
        // No match gives an empty optional, which must not be dereferenced in the next line.
        ASSERT_TRUE(moved);
        EXPECT_EQ(QPoint(6, 5) + *moved, c.at);
    }
}

// Without a parent form: fonts from the application, no background and no
// hover picture.
TEST(BButTest, WithoutParentForm)
{
    TBBut button(nullptr);
    EXPECT_EQ(button.Font().Font, QApplication::font());
    EXPECT_EQ(button.FontDown(), button.Font());
    button.SetShape(bsSpacer);
    button.SetPictEn(Solid(Qt::green));
    // The button is its own window here, so its local and window positions are the same point.
    QEnterEvent enter(kInside, kInside, button.mapToGlobal(kInside));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.State().MouseInside);
    EXPECT_FALSE(button.State().HoverShown);
    // With no bevel, caption or PictUp, a background or a hover picture is what could still leave
    // ink, so a null rectangle shows that neither was painted.
    EXPECT_TRUE(BoundsOfInk(RenderOver(&button, Qt::magenta), Qt::magenta).isNull());
}

} // namespace

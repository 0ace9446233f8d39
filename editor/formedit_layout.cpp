// The editor window's controls as designed: three columns with splitters
// between them, the help panel under the editor, the bottom strip with the
// movable button strip, the edit actions, the dialogs and the flash timer.
#include "editor/formedit.h"

#include "controls/anchors.h"
#include "controls/catalogtree.h"
#include "controls/colorref.h"
#include "controls/quietfocus.h"
#include "controls/wholenametips.h"
#include "editor/editactions.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

using controls::Anchor;

// Joins the system-colour marker and index 19 into one value; CreateControls passes it through
// ColorToQColor before it goes into a palette.
constexpr controls::TColor clInactiveCaptionText = controls::clSystemColor | 19;
// Counts in every designed size: 150 + 4 + 620 gives the 774 pixels of Splitter1, and 392 + 4 + 48
// the 444 of the editor column. A new width means new panel sizes too.
constexpr int kSplitterWidth = 4;

QFont SansSerif(int pixels)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    // The style hint lets Qt pick another sans serif face where the named one is not installed.
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels, not points, keeps the text in step with the fixed pixel geometry of the
    // controls at any screen resolution.
    font.setPixelSize(pixels);
    return font;
}

// A panel without bevels at its designed place, in the button-face colour
// of panels whatever the colour of the panel it lies on.
QFrame* MakePanel(QWidget* parent, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setGeometry(geometry);
    // A child widget paints no background of its own by default; without this the parent's colour
    // would show through and the palette set below would have no effect.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, controls::ColorToQColor(controls::clBtnFace));
    panel->setPalette(palette);
    return panel;
}

// Rows of one height, whatever the style's margins around a small picture.
class FixedRowHeight final : public QStyledItemDelegate {
public:
    FixedRowHeight(int height, QObject* parent)
        : QStyledItemDelegate(parent)
        , height_(height)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only the height is replaced. The width still comes from the base class, so it follows
        // the row's own text and picture.
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

// The child takes the whole panel, inside `margin`, and follows its size.
template <typename Control>
Control* Fill(Control* control, int margin = 0)
{
    // Reads the parent's size at the time of the call, so the control needs a parent that already
    // has its designed size. Memo1, with margin 1 in a panel of 446 x 392, gets 444 x 390 at (1,
    // 1).
    control->setGeometry(control->parentWidget()->rect().adjusted(margin, margin, -margin, -margin));
    controls::SetAnchors(control, Anchor::Left | Anchor::Top | Anchor::Right | Anchor::Bottom);
    return control;
}

// A hint may hold a short and a long part with a bar between them. The status tip takes everything
// after the first bar: "Memo.SetFocus|Copies the selection..." gives "Copies the selection...",
// and a hint without a bar gives an empty status tip.
void SetHint(QWidget* control, const QString& hint)
{
    control->setToolTip(editor::ShortHint(hint));
    control->setStatusTip(hint.section(QLatin1Char('|'), 1));
}

QToolButton* MakeButton(QWidget* parent, const QString& caption, const QRect& geometry, bool flat,
                        const QString& hint = {})
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setGeometry(geometry);
    button->setAutoRaise(flat);
    // A click leaves the keyboard focus where it was, so pressing an edit button does not take it
    // from the text field being worked on.
    button->setFocusPolicy(Qt::NoFocus);
    SetHint(button, hint);
    return button;
}

// A splitter between two panels at their designed sizes, as large as both
// together; `grows` is the index of the panel that takes any change of the
// splitter's size.
QSplitter* MakeSplitter(QWidget* parent, Qt::Orientation orientation, QWidget* first, QWidget* second, int grows)
{
    // The panels' sizes are read before addWidget, which makes them children of the splitter; from
    // then on the splitter sets their geometry. This is why callers can place both panels at (0,
    // 0) and why their first parent is only temporary.
    auto* splitter = new QSplitter(orientation, parent);
    splitter->setHandleWidth(kSplitterWidth);
    // A drag of the handle stops at a panel's minimum size instead of snapping the panel shut.
    splitter->setChildrenCollapsible(false);
    const bool horizontal = orientation == Qt::Horizontal;
    const int firstSize = horizontal ? first->width() : first->height();
    const int secondSize = horizontal ? second->width() : second->height();
    // The total is made exact before setSizes, which shares out any surplus or shortage among the
    // panels and would so change their designed sizes. The other dimension is taken from the first
    // panel alone, so both panels should agree in it.
    splitter->resize(horizontal ? QSize(firstSize + kSplitterWidth + secondSize, first->height())
                                : QSize(first->width(), firstSize + kSplitterWidth + secondSize));
    splitter->addWidget(first);
    splitter->addWidget(second);
    // `grows` must be 0 or 1, as 1 - grows names the other panel. That one gets factor 0 and keeps
    // its size while the window is resized.
    splitter->setStretchFactor(grows, 1);
    splitter->setStretchFactor(1 - grows, 0);
    splitter->setSizes({firstSize, secondSize});
    return splitter;
}

// Pictures of 16 x 16 pixels; the disabled state is drawn greyed from them.
QIcon MonitorPicture()
{
    QPixmap picture(16, 16);
    // A new pixmap has undefined content, so it is cleared before anything is drawn on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0, 128, 128));
    // A pen of one pixel makes an outline one pixel larger than the numbers say: this one covers
    // columns 1 to 14 and rows 1 to 10, so the stand can start at row 11.
    painter.drawRect(1, 1, 13, 9);
    painter.drawLine(7, 11, 7, 12);
    painter.drawLine(4, 13, 11, 13);
    return QIcon(picture);
}

QIcon ClipboardPicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(192, 128, 64));
    // With its outline this reaches column 15 and row 15, the last ones of the picture; a larger
    // rectangle would be cut off.
    painter.drawRect(7, 4, 8, 11);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, 5, 7);
    painter.setPen(QPen(Qt::red, 2));
    // The three red lines meet at (9, 10) and form an arrow from the white sheet towards the brown
    // board.
    painter.drawLine(3, 10, 9, 10);
    painter.drawLine(7, 8, 9, 10);
    painter.drawLine(7, 12, 9, 10);
    return QIcon(picture);
}

} // namespace

// One entry is one line of the help panel; CreateHelpPanel joins them with line breaks, so an
// empty entry becomes a blank line. An entry written as two adjacent literals stays one line.
// Leading spaces in the catalog example are part of the text, as they show how a subfolder is
// indented.
const QStringList TFormEdit::kHelpLines = {
    QStringLiteral("Среднее окно (над этим) основное окно редактора."),
    QStringLiteral("Кнопка \"Дерево Кат\" загружает в него файл  Autorun\\List.txt, в котором составляется "
                   "список программ."),
    QStringLiteral("Кнопка \"INI\" загружает файл Autorun\\setting.ini."),
    QString(),
    QStringLiteral("Пример"),
    QString(),
    QStringLiteral("WinAmp"),
    QStringLiteral("Nero"),
    QString(),
    QStringLiteral("чтобы создать подкаталог:   1 пробел, "),
    QString(),
    QStringLiteral("Каталог"),
    QStringLiteral(" подкаталог"),
    QStringLiteral("  подкаталог"),
    QString(),
    QStringLiteral("После создания списка нажмите сохранить, в левом окне отобразятся изменения."),
    QStringLiteral("Затем жмите построить INI (в среднее окно будет загружен файл Setting.ini)."),
    QStringLiteral("Каждой программе в списке будет присвоено 3 ключа:"),
    QString(),
    QStringLiteral("               [WinAmp]    - название программы"),
    QStringLiteral("               Обзор=путь к каталогу "),
    QStringLiteral("               INSTALL=путь к программе"),
    QStringLiteral("               DESCRIPTION=путь до файла *.txt с описанием"),
    QString(),
    QStringLiteral("Путь должен начинаться относительно программы. "),
    QString(),
    QStringLiteral("Вот теперь самое интересное. Справа вы видите два окна (есть контекстное меню)."),
    QStringLiteral("Клик по верхнему окну автоматически копирует в буфер обмена путь до каталога (Обзор),"),
    QStringLiteral("клик по нижнему окну - копирует путь до программы (Install) и описание (DESCRIPTION)"),
    QStringLiteral("(Все это будет работать, если только программа была запущенна из папки с папками и "
                   "файлами на запись, то есть "),
    QStringLiteral("относительные пути)."),
    QStringLiteral("Чтобы скопировать выбранный путь в среднее окно кликнете по нему в нужное место и "
                   "нажмите правою кнопку мыши!"),
    QStringLiteral("Еще можно так:"),
    QStringLiteral("F2 - или клик правой кнопкой мыши копирует текст из буфера в средние окно"),
    QStringLiteral("F3 - отмена действия"),
    QStringLiteral("F4 - dellete"),
    QString(),
    QStringLiteral("Все отображается в строке(Edit1) под окном редактирования, "),
    QStringLiteral("также в режиме Полный путь (FullP) любой выделенный участок в  Edit1 копируется в буфер "
                   "обмена, то есть можно сразу "),
    QStringLiteral("нажимать правою кнопку мыши или  F1"),
    QString(),
    QStringLiteral("Двойной клик по панели с кнопками Дерево кат и INI спрячет её."),
    QStringLiteral("Двойной клик по левому окну - режим поиска."),
    QString(),
    QStringLiteral("                Ключи"),
    QStringLiteral("[Color]"),
    QStringLiteral("если Windows=1 цвета гл. программы как у Windows."),
    QString(),
    QStringLiteral("INSTALL - можно использовать вместо обзора"),
    QStringLiteral("Обзор - если не указан то обзор диска."),
    QStringLiteral("DESCRIPTION - можно не указывать, в этом случае грузится readme из корневого каталога."),
    QString(),
};

// The window is 788 x 501 with its frame; its client area is 780 x 474.
void TFormEdit::CreateControls()
{
    setFont(SansSerif(10));
    // Comes before any control is made: Fill gives Panel1 the window's size of this moment, and
    // the anchored places further down are worked out for 780 x 474.
    resize(780, 474);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, controls::ColorToQColor(controls::clBtnFace));
    setPalette(palette);

    // A single sunken border of two pixels and a border width of one.
    Panel1 = Fill(new QFrame(this));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    Panel1->setAutoFillBackground(true);
    QPalette panelPalette = Panel1->palette();
    panelPalette.setColor(QPalette::Window, controls::ColorToQColor(clInactiveCaptionText));
    Panel1->setPalette(panelPalette);

    // The three column panels get their sizes here, before they are filled, because the column
    // functions fit their own splitters to them. The positions do not matter; the splitters made
    // below lay the panels out.
    Panel4 = MakePanel(Panel1, {0, 0, 150, 444});
    Panel4->setMinimumHeight(50);
    Panel5 = MakePanel(Panel1, {0, 0, 446, 444});
    Panel6 = MakePanel(Panel1, {0, 0, 170, 444});
    CreateTreeColumn();
    CreateEditorColumn();
    CreateBrowserColumn();

    // The right-hand splitter nests in the left one, so the tree column and
    // the editor column keep their widths and the browser column takes up
    // every change.
    Splitter2 = MakeSplitter(Panel1, Qt::Horizontal, Panel5, Panel6, 1);
    // Splitter2 is 446 + 4 + 170 = 620 wide and becomes the second part of this one, which makes
    // 150 + 4 + 620 = 774.
    Splitter1 = MakeSplitter(Panel1, Qt::Horizontal, Panel4, Splitter2, 1);
    // Three pixels clear the border of two and the inner width of one. 3 + 774 leaves the same
    // three on the right of the 780.
    Splitter1->move(3, 3);
    // Not done with Fill, which would cover the whole of Panel1: the splitter ends at 3 + 444 =
    // 447, where the bottom strip begins.
    controls::SetAnchors(Splitter1, Anchor::Left | Anchor::Top | Anchor::Right | Anchor::Bottom);

    // The order of these four calls matters. The strip makes Panel7 and Panel15, on which the last
    // two calls place buttons, and the strip buttons read the texts and states of the actions. The
    // actions in turn need the text fields that CreateEditorColumn has already made.
    CreateBottomStrip();
    CreateActions();
    CreateStripButtons();
    CreateRootButtons();

    // The search-mode flash: it runs from creation, and every expiry stops it.
    Timer2 = new QTimer(this);
    Timer2->setInterval(350);
    Timer2->setSingleShot(true);
    // The timeout is delivered by the event loop, so it cannot arrive while the constructor is
    // still at work.
    Timer2->start();
}

void TFormEdit::CreateTreeColumn()
{
    Panel11 = MakePanel(Panel4, {0, 0, 150, 392});
    TreeView1 = Fill(new controls::CatalogTreeView(Panel11));
    TreeView1->setFrameShape(QFrame::NoFrame);
    TreeView1->setIndentation(19);

    Panel12 = MakePanel(Panel4, {0, 0, 150, 48});
    SpeedBut_ReopenTree = MakeButton(Panel12, QStringLiteral("Обновить"), {4, 2, 138, 22}, true);
    SpeedButton8 = MakeButton(Panel12, QStringLiteral("Построить INI"), {4, 24, 138, 23}, true);
    // The choice is kept in the action's checked state alone and starts switched on.
    NIniPostroitXP = new QAction(QStringLiteral("Система Windows XP"), this);
    NIniPostroitXP->setCheckable(true);
    NIniPostroitXP->setChecked(true);
    // Only the right button opens the menu: a tool button that holds an
    // action would show an arrow and open it when the left button is held.
    PopupMenu7 = new QMenu(this);
    PopupMenu7->addAction(NIniPostroitXP);
    // The casts give the list a single element type, which the compiler could not deduce from a
    // frame and two buttons.
    for (QWidget* control : {static_cast<QWidget*>(Panel12), static_cast<QWidget*>(SpeedBut_ReopenTree),
                             static_cast<QWidget*>(SpeedButton8)}) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in the coordinates of the control that was clicked, so each
        // connection keeps its own control for the mapping to the screen. With the menu as context
        // object, the connection ends when the menu is destroyed.
        connect(control, &QWidget::customContextMenuRequested, PopupMenu7,
                [this, control](const QPoint& pos) { PopupMenu7->popup(control->mapToGlobal(pos)); });
    }
    for (QToolButton* button : {SpeedBut_ReopenTree, SpeedButton8})
        controls::SetAnchors(button, Anchor::Left | Anchor::Top | Anchor::Right);

    // The tree, at index 0, takes every change of height; the button panel keeps its 48 pixels
    // until the handle is dragged.
    Splitter4 = Fill(MakeSplitter(Panel4, Qt::Vertical, Panel11, Panel12, 0));
}

void TFormEdit::CreateEditorColumn()
{
    Panel13 = MakePanel(Panel5, {0, 0, 446, 392});
    Memo1 = Fill(new QPlainTextEdit(Panel13), 1);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(SansSerif(12));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines are wrapped at the editor's width, so the horizontal bar stays visible for the look of
    // the window but has nothing to scroll.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The editor's context menu has no items: a right click pastes instead.
    Memo1->setContextMenuPolicy(Qt::PreventContextMenu);

    // Only 48 pixels high, while its content reaches down to 94: the buttons and the first path
    // row are in view, and the second row at 48 and the help text at 72 appear when the panel is
    // made higher.
    Panel14 = MakePanel(Panel5, {0, 0, 446, 48});
    CreateHelpPanel();
    Splitter5 = Fill(MakeSplitter(Panel5, Qt::Vertical, Panel13, Panel14, 0));
}

void TFormEdit::CreateHelpPanel()
{
    SpeedBut_Tree = MakeButton(Panel14, QStringLiteral("Дерево Кат"), {4, 4, 71, 18}, false,
                               QStringLiteral("Файл List.txt"));
    SpeedBut_ini = MakeButton(Panel14, QStringLiteral("INI"), {79, 4, 72, 18}, false,
                              QStringLiteral("Файл Setting.ini"));
    // A button group is exclusive by default: checking one button releases the other. SwitchTo and
    // OfferToSave rely on this when they put a document's button down again with a single
    // setChecked.
    auto* documents = new QButtonGroup(this);
    for (QToolButton* button : {SpeedBut_Tree, SpeedBut_ini}) {
        button->setCheckable(true);
        documents->addButton(button);
    }
    // Agrees with the initial value of `current_`. setChecked does not emit clicked, so no
    // document is loaded by it.
    SpeedBut_Tree->setChecked(true);

    Label1 = new QLabel(QStringLiteral("Изм."), Panel14);
    Label1->setGeometry(160, 8, 25, 13);
    QFont markFont = SansSerif(11);
    markFont.setUnderline(true);
    Label1->setFont(markFont);
    QPalette markPalette = Label1->palette();
    markPalette.setColor(QPalette::WindowText, controls::ColorToQColor(controls::clRed));
    Label1->setPalette(markPalette);
    // Hidden from the start; Memo1Change shows it on a change of the text and MarkSaved hides it
    // again.
    Label1->hide();

    SpeedButton12 = MakeButton(Panel14, QStringLiteral("Сохранить"), {210, 4, 74, 18}, true,
                               QStringLiteral("Сохранить на диск"));
    SpeedButton13 = MakeButton(Panel14, QStringLiteral("Save &As..."), {288, 4, 74, 18}, true,
                               QStringLiteral("Сохранить как.."));
    SpeedBut_Font = MakeButton(Panel14, QStringLiteral("Шрифт"), {365, 4, 74, 18}, true);
    // These three keep their distance from the right edge, the two document buttons theirs from
    // the left, so a wider column opens a gap between the groups.
    for (QToolButton* button : {SpeedButton12, SpeedButton13, SpeedBut_Font})
        controls::SetAnchors(button, Anchor::Top | Anchor::Right);

    CreatePathRows();

    // Placed at creation and fitted to the panel whenever the panel's size
    // changes, so it needs no anchors of its own.
    Memo2 = new QPlainTextEdit(Panel14);
    Memo2->setGeometry(4, 72, 698, 22);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text is set once, here; the line breaks between the entries come from the join.
    Memo2->setPlainText(kHelpLines.join(QLatin1Char('\n')));
}

void TFormEdit::CreatePathRows()
{
    // The row is 436 wide, which its two parts fill exactly: 260 + 4 + 172. The row below does the
    // same with 241 + 4 + 191.
    Panel22 = MakePanel(Panel14, {4, 25, 436, 21});
    Panel23 = MakePanel(Panel22, {0, 0, 260, 21});
    Edit1 = new QLineEdit(QStringLiteral("Edit1"), Panel23);
    Edit1->setGeometry(0, 0, 261, 21);
    Panel24 = MakePanel(Panel22, {0, 0, 172, 21});
    Edit3 = new QLineEdit(QStringLiteral("Edit3"), Panel24);
    Edit3->setGeometry(0, 0, 144, 21);
    SpeedButt_EXT = MakeButton(Panel24, QStringLiteral("*"), {146, 0, 23, 21}, false,
                               QStringLiteral("Имя без расширения"));
    // A plain switch: FileListBox1Click reads it at a pick to decide whether Edit3 gets the file
    // name with or without its extension.
    SpeedButt_EXT->setCheckable(true);
    controls::SetAnchors(SpeedButt_EXT, Anchor::Top | Anchor::Right);
    // Here the path field at index 0 takes the extra width, while in the row below the right-hand
    // part with Edit4 and the depth box does.
    Splitter8 = Fill(MakeSplitter(Panel22, Qt::Horizontal, Panel23, Panel24, 0));

    Panel17 = MakePanel(Panel14, {4, 48, 436, 21});
    Panel18 = MakePanel(Panel17, {0, 0, 241, 21});
    Edit2 = new QLineEdit(QStringLiteral("Edit2"), Panel18);
    Edit2->setGeometry(0, 0, 241, 21);
    Panel19 = MakePanel(Panel17, {0, 0, 191, 21});
    Edit4 = new QLineEdit(QStringLiteral("Edit4"), Panel19);
    Edit4->setGeometry(0, 0, 155, 21);
    ComboBox1 = new QComboBox(Panel19);
    ComboBox1->setGeometry(157, 0, 33, 21);
    // The seven items are only suggestions. FillPathPieces passes whatever text stands in the box
    // to DepthFromText.
    ComboBox1->setEditable(true);
    // Typed text picks a depth; it never becomes an item of the list.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                         QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    // SetUpBrowser connects the box's change signal and needs these controls to exist, so filling
    // the box here does not yet split the path in Edit1.
    ComboBox1->setCurrentIndex(0);
    controls::SetAnchors(ComboBox1, Anchor::Top | Anchor::Right);
    Splitter6 = Fill(MakeSplitter(Panel17, Qt::Horizontal, Panel18, Panel19, 1));

    // The fields stretch with their panels while the button and the depth box keep to the right
    // edge. If Panel24 grows from 172 to 200, Edit3 grows from 144 to 172 and the gap before the
    // button stays at two pixels.
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4})
        controls::SetAnchors(edit, Anchor::Left | Anchor::Top | Anchor::Right);
    for (QFrame* row : {Panel22, Panel17})
        controls::SetAnchors(row, Anchor::Left | Anchor::Top | Anchor::Right);
}

void TFormEdit::CreateBrowserColumn()
{
    // The empty rectangle is replaced at once by Fill, which gives the panel the 170 x 444 of
    // Panel6.
    Panel8 = Fill(MakePanel(Panel6, {}));
    Panel9 = MakePanel(Panel8, {0, 0, 170, 149});
    ShellTreeView1 = Fill(new controls::QuietFocusTree<QTreeView>(Panel9));
    ShellTreeView1->setFrameShape(QFrame::NoFrame);
    ShellTreeView1->setHeaderHidden(true);
    ShellTreeView1->setIndentation(19);
    // Top folders get no expand mark of their own, which is why StartBrowser and
    // SpeedButton15Click open a single top folder themselves.
    ShellTreeView1->setRootIsDecorated(false);
    controls::ShowWholeNamesInTips(ShellTreeView1);
    // Lie behind the folder tree, out of sight.
    DirectoryListBox1 = new QListView(Panel9);
    // Zero width rather than hide(): a hidden widget cannot take the keyboard focus, and the
    // keyboard is the way into this list.
    DirectoryListBox1->setGeometry(0, 0, 0, 149);
    DriveComboBox1 = new QComboBox(Panel9);
    DriveComboBox1->setGeometry(0, 0, 0, 21);
    ShellTreeView1->raise();

    Panel10 = MakePanel(Panel8, {0, 0, 170, 291});
    FileListBox1 = new QListView(Panel10);
    FileListBox1->setGeometry(0, 0, 170, 272);
    FileListBox1->setFrameShape(QFrame::NoFrame);
    FileListBox1->setIconSize({16, 16});
    // The view may measure one item and use its size for the others; FixedRowHeight makes the
    // heights equal, whatever the file.
    FileListBox1->setUniformItemSizes(true);
    // The view does not take ownership of a delegate, so the list is passed as its parent and
    // deletes it.
    FileListBox1->setItemDelegate(new FixedRowHeight(16, FileListBox1));
    controls::SetAnchors(FileListBox1, Anchor::Left | Anchor::Top | Anchor::Right | Anchor::Bottom);
    Openf = new QAction(QStringLiteral("Открыть файл"), this);
    // The context menu of this policy is built from the widget's own actions, so adding the action
    // is what puts it into the menu.
    FileListBox1->addAction(Openf);
    FileListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    Panel16 = MakePanel(Panel10, {0, 272, 170, 19});
    // Without a top anchor the panel moves with the bottom edge at its height of 19, while the
    // list above, 272 of the 291 pixels, takes the change.
    controls::SetAnchors(Panel16, Anchor::Left | Anchor::Right | Anchor::Bottom);
    SpeedBut_CreateFile = MakeButton(Panel16, QStringLiteral("Создать .."), {1, 1, 166, 17}, false,
                                     QStringLiteral("Создать в этой папке текстовый файл"));
    controls::SetAnchors(SpeedBut_CreateFile, Anchor::Left | Anchor::Top | Anchor::Right | Anchor::Bottom);

    // The file list takes the changes of height and the folder tree keeps its 149 pixels.
    Splitter3 = Fill(MakeSplitter(Panel8, Qt::Vertical, Panel9, Panel10, 1));
}

// The strip's own drag and its proportional place are handled by the
// window; the root panel keeps to the right edge.
void TFormEdit::CreateBottomStrip()
{
    // Starts right under Splitter1, and 447 + 24 leaves three pixels of the 474 for the border, as
    // on the other sides.
    Panel3 = MakePanel(Panel1, {3, 447, 774, 24});
    controls::SetAnchors(Panel3, Anchor::Left | Anchor::Right | Anchor::Bottom);
    // The width that belongs to the place given to Panel7 on the next line, whose centre is at 165
    // + 135 = 300 of 774. Change the two together, as later placing starts from this pair.
    stripParentWidth_ = Panel3->width();
    Panel7 = MakePanel(Panel3, {165, 1, 270, 22});
    Panel15 = MakePanel(Panel3, {587, 1, 186, 22});
    controls::SetAnchors(Panel15, Anchor::Top | Anchor::Right | Anchor::Bottom);
}

void TFormEdit::CreateActions()
{
    // The window owns the manager, and the manager the actions. The five members below are only
    // shortcuts to them and must not be deleted.
    ActionManager1 = new editor::TEditActions(this);
    EditCopy1 = ActionManager1->EditCopy1;
    EditPaste1 = ActionManager1->EditPaste1;
    EditUndo1 = ActionManager1->EditUndo1;
    EditDelete1 = ActionManager1->EditDelete1;
    EditSelectAll1 = ActionManager1->EditSelectAll1;
    // All six text widgets are registered here, so they must exist by now.
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4})
        ActionManager1->Watch(edit);
    for (QPlainTextEdit* text : {Memo1, Memo2})
        ActionManager1->Watch(text);
}

void TFormEdit::CreateStripButtons()
{
    // The seven small buttons stand 26 pixels apart, from 7 to 163: 20 for the button and 6 for
    // the gap.
    const auto button = [this](const QString& caption, int x, const QString& hint) {
        return MakeButton(Panel7, caption, {x, 2, 20, 18}, true, hint);
    };
    SpeedButton7 = button(QStringLiteral("E"), 7, QStringLiteral("Edit.SetFocus "));
    SpeedButton6 = button(QStringLiteral("M"), 33,
                          QStringLiteral("Memo.SetFocus|Copies the selection and puts it on the Clipboard"));
    // Ties a button to an action by hand, because setDefaultAction would replace the one-letter
    // caption with the action's own text.
    const auto actionButton = [this, &button](const QString& caption, int x, QAction* action) {
        QToolButton* made = button(caption, x, action->toolTip());
        // Overrides the status tip that MakeButton derived from the tooltip text.
        made->setStatusTip(action->statusTip());
        // enabledChanged reports later changes only, so the state at creation has to be copied.
        made->setEnabled(action->isEnabled());
        connect(made, &QToolButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, made, &QToolButton::setEnabled);
        return made;
    };
    SpeedButton2 = actionButton(QStringLiteral("P"), 59, EditPaste1);
    SpeedButton1 = actionButton(QStringLiteral("C"), 85, EditCopy1);
    SpeedButton3 = actionButton(QStringLiteral("All"), 111, EditSelectAll1);
    SpeedButton4 = actionButton(QStringLiteral("&Del"), 137, EditDelete1);
    SpeedButton5 = actionButton(QStringLiteral("Un"), 163, EditUndo1);
    SpeedButton14 = MakeButton(Panel7, QStringLiteral("Сохранить"), {195, 2, 69, 18}, true,
                               QStringLiteral("Сохранить на диск"));
    controls::SetAnchors(SpeedButton14, Anchor::Right | Anchor::Bottom);
}

void TFormEdit::CreateRootButtons()
{
    SpeedButton17 = MakeButton(Panel15, QStringLiteral("Full P"), {44, 2, 33, 18}, false,
                               QStringLiteral("Полный путь "));
    // Stays outside the group of root buttons, as it can be on or off with either root. PickedPath
    // reads it, and a press on a root button sets it anew.
    SpeedButton17->setCheckable(true);
    SpeedButton15 = MakeButton(Panel15, QString(), {86, 2, 34, 18}, false, QStringLiteral("Рабочий стол"));
    SpeedButton15->setIcon(MonitorPicture());
    SpeedButton16 = MakeButton(Panel15, QStringLiteral("..\\"), {123, 2, 34, 18}, false,
                               QStringLiteral("Относительно программы"));
    auto* roots = new QButtonGroup(this);
    for (QToolButton* button : {SpeedButton15, SpeedButton16}) {
        button->setCheckable(true);
        roots->addButton(button);
    }
    // Matches StartBrowser, which opens the tree at the program folder. As clicked is not emitted,
    // SpeedButton15Click does not run and the full-path button stays up.
    SpeedButton16->setChecked(true);
    SpeedButton18 = MakeButton(Panel15, QString(), {161, 2, 18, 18}, true,
                               QStringLiteral("Авто копирование пути в Clipboard "));
    SpeedButton18->setIcon(ClipboardPicture());
    SpeedButton18->setCheckable(true);
    // Checked although hidden on the next line: the pick handlers test this state, so a pick
    // copies its path to the clipboard, and a file pick also fills Edit3. Leaving it unchecked
    // would silently stop both.
    SpeedButton18->setChecked(true);
    SpeedButton18->hide();
    for (QToolButton* button : {SpeedButton17, SpeedButton15, SpeedButton16, SpeedButton18})
        controls::SetAnchors(button, Anchor::Left | Anchor::Bottom);
}

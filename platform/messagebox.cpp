#include "platform/messagebox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// Room left around the box for the window frame the system adds.
constexpr int kFrameAllowance = 64;
// A line wider than this share of the work area wraps.
constexpr int kWidestShare = 2; // one half

QStyle::StandardPixmap StandardPixmapOf(MessageBox::Icon icon)
{
    return icon == MessageBox::Icon::Error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxQuestion;
}

QRect WorkAreaFor(const QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

MessageBox::MessageBox(QWidget* parent, const QString& title, const QString& text, Icon icon,
                       QDialogButtonBox::StandardButtons buttons)
    : QDialog(parent)
    , text_(new QPlainTextEdit(this))
    , buttonBox_(new QDialogButtonBox(buttons, this))
{
    setWindowTitle(title);
    auto* row = new QHBoxLayout;
    if (icon != Icon::None) {
        auto* iconLabel = new QLabel(this);
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        iconLabel->setPixmap(style()->standardIcon(StandardPixmapOf(icon), nullptr, this).pixmap(side, side));
        iconLabel->setAlignment(Qt::AlignTop);
        row->addWidget(iconLabel);
    }
    text_->setReadOnly(true);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setPlainText(text);
    text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The buttons keep the focus, so the text shows no caret.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setFocusPolicy(Qt::NoFocus);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    text_->setPalette(palette);
    row->addWidget(text_, 1);

    auto* column = new QVBoxLayout(this);
    column->addLayout(row, 1);
    column->addWidget(buttonBox_);
    connect(buttonBox_, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
        chosen_ = buttonBox_->standardButton(button);
        accept();
    });
    // Enter answers Yes where there is one, as a question box does.
    const QList<QAbstractButton*> all = buttonBox_->buttons();
    QAbstractButton* preferred = buttons.testFlag(QDialogButtonBox::Yes) ? buttonBox_->button(QDialogButtonBox::Yes)
                                 : all.isEmpty()                         ? nullptr
                                                                         : all.front();
    if (auto* push = qobject_cast<QPushButton*>(preferred))
        push->setDefault(true);

    FitTextInto(WorkAreaFor(parent), text);
}

// The text gets the width of its widest line, up to a share of the work
// area, and the height its wrapped lines need, up to what the work area
// leaves beside the buttons and the frame; beyond that it scrolls.
void MessageBox::FitTextInto(const QRect& workArea, const QString& text)
{
    QTextDocument document;
    document.setDefaultFont(text_->font());
    document.setDocumentMargin(text_->document()->documentMargin());
    document.setPlainText(text);
    const int scrollBar = text_->verticalScrollBar()->sizeHint().width();
    const int widest = std::max(workArea.width() / kWidestShare, 200);
    const int natural = int(document.idealWidth()) + 1;
    const int width = std::clamp(natural, 120, widest);
    document.setTextWidth(width);
    const int needed = int(document.size().height()) + 2;

    const int chrome = buttonBox_->sizeHint().height() + layout()->contentsMargins().top() +
                       layout()->contentsMargins().bottom() + layout()->spacing() + kFrameAllowance;
    const int tallest = std::max(workArea.height() - chrome, 40);
    const bool scrolls = needed > tallest;
    text_->setFixedSize(width + (scrolls ? scrollBar : 0), std::min(needed, tallest));

    // Placed when shown, over the parent and inside the work area.
    adjustSize();
    setMaximumSize(workArea.size());
}

QDialogButtonBox::StandardButton MessageBox::Ask()
{
    chosen_ = QDialogButtonBox::NoButton;
    exec();
    return chosen_;
}

} // namespace platform

#include "controls/flatbutton.h"

#include <QToolButton>

namespace controls {

void MakeFlat(QToolButton* button)
{
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The style's own hover look fills the button with a light colour.
    button->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; padding: 0; }"
                                         "QToolButton:hover { border: 1px solid rgba(255, 255, 255, 96); }"
                                         "QToolButton:pressed { border: 1px solid rgba(0, 0, 0, 128); }"));
}

} // namespace controls

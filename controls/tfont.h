#pragma once

#include <QColor>
#include <QFont>

// A caption font together with its text colour, which the windows set as one.
namespace controls {

struct TFont {
    QFont Font;
    QColor Color;

    friend bool operator==(const TFont&, const TFont&) = default;
};

} // namespace controls

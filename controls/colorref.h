#pragma once

#include <QColor>

#include <cstdint>

// Colours as the catalog files and the windows store them: Windows COLORREF
// values 0x00BBGGRR, red in the low byte. A set top byte marks a system
// colour whose index is the low byte.
namespace controls {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;

constexpr bool IsSystemColor(TColor color)
{
    return (color & 0xFF000000u) != 0;
}

// The three low bytes as they stand; a system colour is not resolved.
QColor RgbOf(TColor color);

// What the colour looks like on screen: a system colour is taken from the
// application's palette (active group), any other from its three low bytes.
// An unknown system index gives black, as the system does.
QColor ColorToQColor(TColor color);

// The plain COLORREF of an on-screen colour.
TColor ColorFromQColor(const QColor& color);

} // namespace controls

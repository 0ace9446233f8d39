#pragma once

#include <string_view>

// The names the catalog files use, as their Windows-1251 bytes.
namespace catalog {

// The start text's section.
inline constexpr std::string_view kSectionStart = "\xCF\xF0\xE8 \xE7\xE0\xEF\xF3\xF1\xEA\xE5"; // "При запуске"
inline constexpr std::string_view kKeyOpenAtStart = "\xCE\xF2\xEA\xF0\xFB\xE2\xE0\xF2\xFC";    // "Открывать"
// The catalog window's looks.
inline constexpr std::string_view kSectionForm = "Form";
inline constexpr std::string_view kKeyColorWindows = "Color_Windows";
inline constexpr std::string_view kKeyPanel1ColorBegin = "Panel1_ColorBegin";
inline constexpr std::string_view kKeyPanel1ColorEnd = "Panel1_ColorEnd";
inline constexpr std::string_view kKeyPanel2ColorBegin = "Panel2_ColorBegin";
inline constexpr std::string_view kKeyPanel2ColorEnd = "Panel2_ColorEnd";
inline constexpr std::string_view kKeyWidthPlus = "Width+";
inline constexpr std::string_view kKeyHeightPlus = "Height+";
// Keys of a program section.
inline constexpr std::string_view kKeyBrowse = "\xCE\xE1\xE7\xEE\xF0"; // "Обзор"
inline constexpr std::string_view kKeyInstall = "INSTALL";
inline constexpr std::string_view kKeyDescription = "DESCRIPTION";
// Files, relative to the current folder.
inline constexpr std::string_view kReadme = "readme.txt";
inline constexpr std::string_view kAutorunFolder = "Autorun";
inline constexpr std::string_view kListFile = "Autorun\\List.txt";
inline constexpr std::string_view kSettingsFile = "Autorun\\setting.ini";
inline constexpr std::string_view kStartSound = "Autorun\\Start.wav";
inline constexpr std::string_view kInstallSound = "Autorun\\INSTALL.wav";

} // namespace catalog

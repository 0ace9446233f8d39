#pragma once

#include <string>
#include <string_view>

// Texts from a medium made safe to print: what reaches a terminal or a
// script is valid UTF-8 without control characters.
namespace check {

// Valid UTF-8 is kept; a byte that is no part of it becomes U+FFFD, and a
// control character (C0, DEL, C1) becomes "?".
std::string Printable(std::string_view text);

// Catalog bytes (Windows-1251) as printable text.
std::string ShownCatalogText(std::string_view cp1251);

// The number of characters in UTF-8 text; a stray byte counts as one.
std::size_t CharacterCount(std::string_view utf8);

} // namespace check

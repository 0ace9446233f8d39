#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "errors.h"
#include "textrules.h"

// The settings file as the editor's text. The settings store decides a
// file's form from its first bytes (ini::FormOf): a file with the UTF-16 byte
// order mark is UTF-16, any other Windows-1251 bytes. The editor shows the
// text of either and writes it back in the form it was read in, so a save of
// unchanged text gives the same bytes, line breaks made CR LF.
namespace catalog {

// The most bytes a document file can have and still fit a pane: two for each
// character of a UTF-16 file, after its mark. Larger files are refused from
// their size, unread.
inline constexpr std::size_t kDocumentFileCapacity = 2 * kPaneCapacity + 2;

// A document whose bytes the editor cannot show as they are: a NUL byte
// (which would end the shown text, so a save would drop the rest), or a
// UTF-16 file whose bytes are no UTF-16 text. Nothing is shown, so nothing
// decoded wrongly can be written back.
class ENotText : public CatalogError {
public:
    explicit ENotText(const std::string& path);
};

// The text of a UTF-16 file after its mark, line breaks as "\n". Nothing
// when the bytes are not UTF-16 text (an odd count, a surrogate without its
// other half, a NUL). Throws EInvalidOperation when the text with its line
// breaks as CR LF exceeds kPaneCapacity characters.
std::optional<std::u16string> Utf16DocumentText(std::string_view fileBytes);

// The bytes of a UTF-16 file holding `text`: the mark, then the text with
// every "\n" made CR LF.
std::string Utf16DocumentBytes(std::u16string_view text);

} // namespace catalog

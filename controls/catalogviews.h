#pragma once

#include "catalog/errors.h"

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

class QModelIndex;
class QPlainTextEdit;

// The only ways a tree or a text pane is filled from a file and a pane is
// written to a file. Files hold Windows-1251 bytes; the widgets show them
// decoded, and a tree entry keeps its file bytes for every lookup.
namespace controls {

// A pane text holds a character that Windows-1251 has no byte for. Saving it
// would silently change the author's text, so nothing is written.
class EUnencodableText : public catalog::CatalogError {
public:
    EUnencodableText(char32_t character, int line);
};

class CatalogTreeView;

// Replaces the tree's entries with those of a program list. Throws
// EFOpenError (tree unchanged) or ETreeViewError (entries before the bad line
// kept). The tree is redrawn once, at the end.
void LoadCatalogTree(CatalogTreeView* tree, const std::filesystem::path& path);

// The entry's text as the list file's bytes; empty for no entry.
std::string EntryBytes(const QModelIndex& entry);

// Replaces the pane's text with the file's. Throws EFOpenError or
// EInvalidOperation with the pane unchanged; a file larger than a pane takes
// is refused without being read. An equal text is not put again, so the pane
// reports no change. A read-only pane shows a text of any length without
// laying out more than a screenful.
void LoadTextFile(QPlainTextEdit* pane, const std::filesystem::path& path);

// Writes the pane's text over the file, line breaks as CR LF, atomically.
// Throws EFCreateError or EWriteError with the file unchanged, and
// EUnencodableText, writing nothing, when the text holds a character the
// code page lacks.
void SaveTextFile(const QPlainTextEdit* pane, const std::filesystem::path& path);

// The pane's text with "\n" line breaks, no-break spaces kept.
QString PaneText(const QPlainTextEdit* pane);

// Pane text <-> file bytes.
QString PaneTextFromBytes(std::string_view paneBytes);
std::string BytesFromPaneText(const QString& text); // throws EUnencodableText

} // namespace controls

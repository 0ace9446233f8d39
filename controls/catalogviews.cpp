#include "controls/catalogviews.h"

#include "catalog/cp1251.h"
#include "catalog/fileio.h"
#include "catalog/textrules.h"
#include "controls/catalogtree.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

namespace controls {

namespace {

QString Decoded(std::string_view bytes)
{
    return QString::fromStdString(catalog::DecodeCp1251(bytes));
}

} // namespace

EUnencodableText::EUnencodableText(char32_t character, int line)
    : catalog::CatalogError(
          QStringLiteral("Символ «%1» (U+%2) в строке %3 нельзя записать в кодировке Windows-1251")
              .arg(QString::fromUcs4(&character, 1))
              .arg(QString::number(uint(character), 16).toUpper().rightJustified(4, QLatin1Char('0')))
              .arg(line)
              .toStdString())
{
}

void LoadCatalogTree(CatalogTreeView* tree, const std::filesystem::path& path)
{
    tree->Model()->Load(path);
}

std::string EntryBytes(const QModelIndex& entry)
{
    return entry.data(kEntryBytesRole).toByteArray().toStdString();
}

QString PaneText(const QPlainTextEdit* pane)
{
    // The raw text keeps no-break spaces, which plain text would turn into
    // blanks; only the block separators need mapping back to line breaks.
    QString text = pane->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QString PaneTextFromBytes(std::string_view paneBytes)
{
    QString text = Decoded(paneBytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string BytesFromPaneText(const QString& text)
{
    QString withCrLf = text;
    withCrLf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray utf8 = withCrLf.toUtf8();
    const catalog::EncodeResult encoded = catalog::EncodeCp1251(std::string_view(utf8.data(), utf8.size()));
    if (!encoded.ok()) {
        const auto before = std::string_view(utf8.data(), encoded.badOffset);
        const int line = int(std::count(before.begin(), before.end(), '\n')) + 1;
        throw EUnencodableText(encoded.badChar, line);
    }
    return encoded.bytes;
}

void LoadTextFile(QPlainTextEdit* pane, const std::filesystem::path& path)
{
    const QString text = PaneTextFromBytes(catalog::PaneTextFromFile(catalog::ReadFileBytes(path)));
    if (text != PaneText(pane))
        pane->setPlainText(text);
}

void SaveTextFile(const QPlainTextEdit* pane, const std::filesystem::path& path)
{
    catalog::ReplaceFileContent(path, BytesFromPaneText(PaneText(pane)));
}

} // namespace controls

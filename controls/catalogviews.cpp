#include "controls/catalogviews.h"

#include "catalog/cataloglist.h"
#include "catalog/cp1251.h"
#include "catalog/fileio.h"
#include "catalog/textrules.h"
#include "controls/catalogtree.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace controls {

namespace {

QString Decoded(std::string_view bytes)
{
    return QString::fromStdString(catalog::DecodeCp1251(bytes));
}

QTreeWidgetItem* MakeItem(const catalog::CatalogEntry& entry)
{
    auto* item = new QTreeWidgetItem(QStringList{Decoded(entry.text)});
    item->setData(0, kEntryBytesRole, QByteArray::fromStdString(entry.text));
    return item;
}

// Hands the entries to the tree in one batch per parent, which keeps a
// large list fast to load.
void FillTree(QTreeWidget* tree, const std::vector<catalog::CatalogEntry>& entries)
{
    std::vector<QTreeWidgetItem*> items;
    items.reserve(entries.size());
    std::vector<QList<QTreeWidgetItem*>> children(entries.size());
    QList<QTreeWidgetItem*> topLevel;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        items.push_back(MakeItem(entries[i]));
        const int parent = entries[i].parent;
        (parent < 0 ? topLevel : children[std::size_t(parent)]).append(items.back());
    }
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (!children[i].isEmpty())
            items[i]->addChildren(children[i]);
    }
    tree->addTopLevelItems(topLevel);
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

void LoadCatalogTree(QTreeWidget* tree, const std::filesystem::path& path)
{
    const std::string bytes = catalog::ReadFileBytes(path);
    const catalog::CatalogList list = catalog::ParseCatalogList(bytes);
    tree->setUpdatesEnabled(false);
    tree->clear();
    FillTree(tree, list.entries);
    tree->setUpdatesEnabled(true);
    if (list.error)
        throw *list.error;
}

std::string EntryBytes(const QModelIndex& entry)
{
    return entry.data(kEntryBytesRole).toByteArray().toStdString();
}

std::string EntryBytes(const QTreeWidgetItem* item)
{
    return item->data(0, kEntryBytesRole).toByteArray().toStdString();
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

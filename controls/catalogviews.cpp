#include "controls/catalogviews.h"

#include "catalog/cp1251.h"
#include "catalog/fileio.h"
#include "catalog/textrules.h"
#include "controls/catalogtree.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace controls {

namespace {

QString Decoded(std::string_view bytes)
{
    return QString::fromStdString(catalog::DecodeCp1251(bytes));
}

// Every `from` replaced by `to`, in one pass. QString::replace moves the rest
// of the text for each batch of matches, so on a text of many lines it grows
// with the square of their number.
QString ReplacedAll(QStringView text, QStringView from, QStringView to)
{
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(from); at >= 0; at = text.indexOf(from, start)) {
        result += text.sliced(start, at - start);
        result += to;
        start = at + from.size();
    }
    result += text.sliced(start);
    return result;
}

// A pane lays each of its blocks out whole, and it builds a document of many
// blocks slowly: a long line, or a great many short ones, would freeze the
// window for seconds. A read-only pane therefore holds its text in blocks of about
// this many characters: whole lines joined by line separators, and a longer
// line cut into pieces, each block after a cut marked as continuing the line.
constexpr qsizetype kPieceLength = 8192;
constexpr int kContinuesLine = 1;

struct Pieces {
    QString text;                   // blocks separated by "\n"
    std::vector<int> continuations; // numbers of the blocks that continue a line
};

// Where a line longer than a piece is cut: after its last blank in the
// piece's second half, so that the cut looks like a wrap, else at the piece's
// length, but never between the two halves of a surrogate pair.
qsizetype CutPoint(QStringView line)
{
    const qsizetype blank = line.first(kPieceLength).lastIndexOf(QLatin1Char(' '));
    if (blank >= kPieceLength / 2)
        return blank + 1;
    return line[kPieceLength - 1].isHighSurrogate() ? kPieceLength - 1 : kPieceLength;
}

Pieces InPieces(QStringView text)
{
    Pieces pieces;
    pieces.text.reserve(text.size());
    int block = 0;
    qsizetype blockLength = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        QStringView line = text.sliced(start, (end < 0 ? text.size() : end) - start);
        if (start > 0) {
            const bool fits = blockLength + 1 + line.size() <= kPieceLength;
            pieces.text += fits ? QChar(QChar::LineSeparator) : QChar(QLatin1Char('\n'));
            blockLength = fits ? blockLength + 1 : 0;
            block += fits ? 0 : 1;
        }
        while (line.size() > kPieceLength) {
            const qsizetype cut = CutPoint(line);
            pieces.text += line.first(cut);
            pieces.text += QLatin1Char('\n');
            pieces.continuations.push_back(++block);
            line = line.sliced(cut);
        }
        pieces.text += line;
        blockLength += line.size();
        if (end < 0)
            return pieces;
        start = end + 1;
    }
}

void ShowInPieces(QPlainTextEdit* pane, const QString& text)
{
    const Pieces pieces = InPieces(text);
    pane->setPlainText(pieces.text);
    QTextDocument* document = pane->document();
    for (const int number : pieces.continuations)
        document->findBlockByNumber(number).setUserState(kContinuesLine);
}

// The text of a pane filled by ShowInPieces, or by anything else.
QString JoinedBlocks(const QTextDocument* document)
{
    QString text;
    text.reserve(document->characterCount());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin() && block.userState() != kContinuesLine)
            text += QLatin1Char('\n');
        text += block.text();
    }
    return text;
}

// The file's bytes, unless they cannot fit a pane: a file over the capacity
// is refused from its size, before a byte of it is read.
std::string PaneFileBytes(const std::filesystem::path& path)
{
    return catalog::ReadFileBytes(path, catalog::kPaneCapacity);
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
    QString text = pane->isReadOnly() ? JoinedBlocks(pane->document()) : pane->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QString PaneTextFromBytes(std::string_view paneBytes)
{
    return ReplacedAll(Decoded(paneBytes), u"\r\n", u"\n");
}

std::string BytesFromPaneText(const QString& text)
{
    const QString withCrLf = ReplacedAll(text, u"\n", u"\r\n");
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
    const std::string bytes = PaneFileBytes(path);
    const QString text = PaneTextFromBytes(catalog::PaneTextFromFile(bytes));
    if (text == PaneText(pane))
        return;
    if (pane->isReadOnly())
        ShowInPieces(pane, text);
    else
        pane->setPlainText(text);
}

void SaveTextFile(const QPlainTextEdit* pane, const std::filesystem::path& path)
{
    catalog::ReplaceFileContent(path, BytesFromPaneText(PaneText(pane)));
}

} // namespace controls

/*
 * Stands in for the system services by recording each call and returning a preset or queued
 * answer. A dialog that returns something first notes the request in the shared log, then takes
 * the front of its queue. Queues have to be filled in the order the calls will come.
 */
#include "platform/doubles.h"

#include <utility>

namespace platform::testing {

namespace {

// The fallback is passed by value and doubles as the result: a queued answer is swapped into it
// before its slot is popped.
template <typename T>
T TakeFront(std::deque<T>& queue, T whenEmpty)
{
    if (!queue.empty()) {
        std::swap(whenEmpty, queue.front());
        queue.pop_front();
    }
    return whenEmpty;
}

} // namespace

std::optional<std::uint32_t> FixedAttributes::AttributeWord(const std::filesystem::path& path)
{
    asked.push_back(path);
    return word;
}

void RecordingShell::Open(const std::filesystem::path& target)
{
    opened.push_back(target);
}

void RecordingSound::Play(const std::filesystem::path& waveFile)
{
    played.push_back(waveFile);
}

void ScriptedDialogs::ErrorBox(const QString& title, const QString& message)
{
    // Logged before the callback runs, so the callback already finds this box in the log.
    asked << QStringLiteral("error: %1: %2").arg(title, message);
    if (onBox)
        onBox();
}

void ScriptedDialogs::Notice(const QString& title, const QString& message)
{
    asked << QStringLiteral("notice: %1: %2").arg(title, message);
    if (onBox)
        onBox();
}

Answer ScriptedDialogs::Confirm(const QString& title, const QString& question, Buttons buttons)
{
    asked << QStringLiteral("confirm: %1: %2").arg(title, question);
    // A box without a Cancel button counts as closed with No.
    const Answer closed = buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    return TakeFront(answers, closed);
}

std::optional<QFont> ScriptedDialogs::ChooseFont(const QFont& initial)
{
    asked << QStringLiteral("font: %1").arg(initial.family());
    return TakeFront(fonts, std::optional<QFont>());
}

// The custom colours are left as the caller passed them.
std::optional<std::uint32_t> ScriptedDialogs::ChooseColor(std::uint32_t initial, QList<std::uint32_t>&)
{
    asked << QStringLiteral("color: %1").arg(initial);
    colorRequests.push_back(initial);
    return TakeFront(colors, std::optional<std::uint32_t>());
}

std::optional<QString> ScriptedDialogs::OpenFile(const FileDialogRequest& request)
{
    asked << QStringLiteral("open: %1").arg(request.title);
    fileRequests.push_back(request);
    // SaveFile draws on this same queue, so mixed open and save answers must be queued in call
    // order. A queued nullopt is used up like any other answer and means cancelled.
    return TakeFront(files, std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::SaveFile(const FileDialogRequest& request)
{
    asked << QStringLiteral("save: %1").arg(request.title);
    fileRequests.push_back(request);
    return TakeFront(files, std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::InputBox(const QString& title, const QString& prompt, const QString& initial)
{
    asked << QStringLiteral("input: %1: %2: %3").arg(title, prompt, initial);
    return TakeFront(inputs, std::optional<QString>());
}

QStringList ScriptedDialogs::errors() const
{
    const QString prefix = QStringLiteral("error: ");
    QStringList messages;
    for (const QString& line : asked) {
        if (line.startsWith(prefix)) {
            // The title ends at the first ": " after the prefix. For "error: Disk: Full" the
            // prefix is 7 long, the separator is found at 11, and the message "Full" starts at 13.
            const int afterTitle = line.indexOf(QStringLiteral(": "), prefix.size());
            messages << line.mid(afterTitle + 2);
        }
    }
    return messages;
}

} // namespace platform::testing

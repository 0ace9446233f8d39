#pragma once

#include "platform/services.h"

#include <deque>
#include <functional>
#include <vector>

// Scripted stand-ins for the system services, so windows can be driven in
// tests with no one answering dialogs. Each records what it was asked.
namespace platform::testing {

class FixedAttributes final : public FileAttributes {
public:
    std::optional<std::uint32_t> word = kAttrArchive;
    std::vector<std::filesystem::path> asked;
    std::optional<std::uint32_t> AttributeWord(const std::filesystem::path& path) override;
};

class RecordingShell final : public Shell {
public:
    std::vector<std::filesystem::path> opened;
    void Open(const std::filesystem::path& target) override;
};

class RecordingSound final : public Sound {
public:
    std::vector<std::filesystem::path> played;
    void Play(const std::filesystem::path& waveFile) override;
};

// Answers come from queues, in order; an empty queue answers as a box closed
// without a choice (Cancel, or nothing chosen). Every question is recorded as
// "<kind>: <title>: <text>".
class ScriptedDialogs final : public Dialogs {
public:
    std::deque<Answer> answers;
    std::deque<std::optional<QFont>> fonts;
    std::deque<std::optional<std::uint32_t>> colors;
    std::deque<std::optional<QString>> files;
    std::deque<std::optional<QString>> inputs;

    QStringList asked;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<std::uint32_t> colorRequests;
    // Called when an error box or notice is shown, for tests that must act
    // while the box is up.
    std::function<void()> onBox;

    void ErrorBox(const QString& title, const QString& message) override;
    void Notice(const QString& title, const QString& message) override;
    Answer Confirm(const QString& title, const QString& question, Buttons buttons) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;
    std::optional<std::uint32_t> ChooseColor(std::uint32_t initial, QList<std::uint32_t>& customColors) override;
    std::optional<QString> OpenFile(const FileDialogRequest& request) override;
    std::optional<QString> SaveFile(const FileDialogRequest& request) override;
    std::optional<QString> InputBox(const QString& title, const QString& prompt, const QString& initial) override;

    QStringList errors() const; // the messages of the error boxes shown
};

class FixedScreen final : public Screen {
public:
    QSize size{1024, 768};
    QSize PrimarySize() override { return size; }
};

// All doubles at once, installed for the lifetime of the object.
struct TestServices {
    FixedAttributes attributes;
    RecordingShell shell;
    RecordingSound sound;
    ScriptedDialogs dialogs;
    FixedScreen screen;
    ServicesOverride installed{Services{&attributes, &shell, &sound, &dialogs, &screen}};
};

} // namespace platform::testing

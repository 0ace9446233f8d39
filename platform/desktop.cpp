#include "platform/desktop.h"

#include "platform/messagebox.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QScreen>

#ifndef _WIN32
#include <QDesktopServices>
#include <QUrl>

#include <cerrno>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace platform {

namespace {

#ifndef _WIN32
// The path as Qt names it, or nothing when that would change its bytes:
// folders on media from Windows are often named in bytes that are not UTF-8.
std::optional<QString> ToQString(const fs::path& path)
{
    const QString name = QString::fromStdString(path.native());
    if (name.toStdString() != path.native())
        return std::nullopt;
    return name;
}

fs::path Absolute(const fs::path& path)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute;
}
#endif

QColor FromColorRef(std::uint32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::uint32_t ToColorRef(const QColor& color)
{
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) | (std::uint32_t(color.blue()) << 16);
}

} // namespace

#ifndef _WIN32
std::optional<std::uint32_t> PosixFileAttributes::AttributeWord(const fs::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    struct statvfs volume {};
    const bool readOnlyMount = ::statvfs(path.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY);
    const bool noWriteBits = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    const std::uint32_t readOnly = (readOnlyMount || noWriteBits) ? kAttrReadOnly : 0;
    if (S_ISDIR(info.st_mode))
        return kAttrDirectory | readOnly;
    return readOnly ? kAttrReadOnly : kAttrArchive;
}

namespace {

bool StartsLikeAProgram(const fs::path& file)
{
    char start[4] = {};
    std::ifstream(file, std::ios::binary).read(start, sizeof start);
    return std::string_view(start, 4) == "\x7f"
                                         "ELF" ||
           std::string_view(start, 2) == "#!";
}

} // namespace

ShellAction ClassifyShellTarget(const fs::path& target)
{
    std::error_code ec;
    if (fs::is_regular_file(target, ec) && ::access(target.c_str(), X_OK) == 0 && StartsLikeAProgram(target))
        return ShellAction::StartProgram;
    return ShellAction::OpenWithDesktop;
}

namespace {

// Starts `file` with `arguments` in the current folder, no shell between,
// and waits for it on a thread of its own so it leaves no zombie behind.
// Failures are ignored, as the shell service promises.
void SpawnDetached(const char* file, std::vector<std::string> arguments, bool searchPath)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const auto spawn = searchPath ? ::posix_spawnp : ::posix_spawn;
    if (spawn(&pid, file, nullptr, nullptr, argv.data(), environ) != 0)
        return;
    try {
        std::thread([pid] {
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the program runs all the same, and the system
        // reaps it when this process ends.
    }
}

} // namespace

// The path goes on as bytes: through a URL or a QString, a name that is not
// UTF-8 would reach the program or the opener garbled.
void DesktopShell::Open(const fs::path& target)
{
    const fs::path absolute = Absolute(target);
    if (ClassifyShellTarget(absolute) == ShellAction::StartProgram)
        SpawnDetached(absolute.c_str(), {absolute.native()}, false);
    else if (const std::optional<QString> name = ToQString(absolute))
        QDesktopServices::openUrl(QUrl::fromLocalFile(*name));
    else
        SpawnDetached("xdg-open", {"xdg-open", absolute.native()}, true);
}

void QtSound::Play(const fs::path& waveFile)
{
    // The player would wait on a pipe and read a device without end; only
    // a regular file is a sound.
    std::error_code ec;
    if (!fs::is_regular_file(waveFile, ec))
        return;
    // One effect at a time: the next sound replaces the one still playing.
    delete effect_;
    effect_ = new QSoundEffect(QCoreApplication::instance());
    effect_->setSource(QUrl::fromLocalFile(ReadableName(Absolute(waveFile))));
    effect_->play();
}

// Qt reads a file only by a name it can represent; one it cannot is read
// through a link of our own naming, one link per file so that Qt's cache of
// loaded sounds keeps telling the files apart.
QString QtSound::ReadableName(const fs::path& file)
{
    if (const std::optional<QString> name = ToQString(file))
        return *name;
    if (!links_)
        links_ = std::make_unique<QTemporaryDir>();
    const auto [link, added] = linkNames_.try_emplace(file.native());
    if (added) {
        link->second = links_->filePath(QString::number(linkNames_.size()) + QStringLiteral(".wav"));
        std::error_code ignored;
        fs::create_symlink(file, link->second.toStdString(), ignored);
    }
    return link->second;
}
#endif

void QtDialogs::ErrorBox(const QString& title, const QString& message)
{
    MessageBox(QApplication::activeWindow(), title, message, MessageBox::Icon::Error, QDialogButtonBox::Ok).Ask();
}

// A notice has no icon.
void QtDialogs::Notice(const QString& title, const QString& message)
{
    MessageBox(QApplication::activeWindow(), title, message, MessageBox::Icon::None, QDialogButtonBox::Ok).Ask();
}

Answer QtDialogs::Confirm(const QString& title, const QString& question, Buttons buttons)
{
    const bool withCancel = buttons == Buttons::YesNoCancel;
    MessageBox box(QApplication::activeWindow(), title, question, MessageBox::Icon::Question,
                   withCancel ? QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel
                              : QDialogButtonBox::Yes | QDialogButtonBox::No);
    switch (box.Ask()) {
    case QDialogButtonBox::Yes:
        return Answer::Yes;
    case QDialogButtonBox::No:
        return Answer::No;
    default:
        return withCancel ? Answer::Cancel : Answer::No;
    }
}

std::optional<QFont> QtDialogs::ChooseFont(const QFont& initial)
{
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, initial, QApplication::activeWindow());
    return accepted ? std::optional<QFont>(font) : std::nullopt;
}

std::optional<std::uint32_t> QtDialogs::ChooseColor(std::uint32_t initial, QList<std::uint32_t>& customColors)
{
    for (int i = 0; i < customColors.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, FromColorRef(customColors[i]));
    const QColor chosen = QColorDialog::getColor(FromColorRef(initial), QApplication::activeWindow());
    customColors.clear();
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        customColors.append(ToColorRef(QColorDialog::customColor(i)));
    return chosen.isValid() ? std::optional<std::uint32_t>(ToColorRef(chosen)) : std::nullopt;
}

std::optional<QString> QtDialogs::OpenFile(const FileDialogRequest& request)
{
    const QString start = request.fileName.isEmpty() ? request.folder
                                                     : QDir(request.folder).filePath(request.fileName);
    const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, start,
                                                        request.filter);
    return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
}

std::optional<QString> QtDialogs::SaveFile(const FileDialogRequest& request)
{
    const QString start = request.fileName.isEmpty() ? request.folder
                                                     : QDir(request.folder).filePath(request.fileName);
    // The callers decide what an existing name means ("Save As" replaces it,
    // "Создать .." refuses it), so the dialog does not ask on its own.
    const QString chosen = QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, start,
                                                        request.filter, nullptr, QFileDialog::DontConfirmOverwrite);
    return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
}

std::optional<QString> QtDialogs::InputBox(const QString& title, const QString& prompt, const QString& initial)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal,
                                               initial, &accepted);
    return accepted ? std::optional<QString>(text) : std::nullopt;
}

QSize QtScreen::PrimarySize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

} // namespace platform

#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// File descriptor work shared by the writers of the catalog files.
namespace catalog {

// Closes the descriptor it holds when it goes, unless Close() did already.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // False when closing reports an error, which a network file system may
    // use to say that written bytes did not arrive.
    bool Close();

private:
    int fd_;
};

// Writes every byte, going on after short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes);
bool SyncFile(int fd);
bool CloseFile(int fd);
// Opens an existing file for writing at its start; -1 with errno set when it cannot.
int OpenExistingForWriting(const std::filesystem::path& path);
// Cuts or extends the file to `size` and puts the write position at its start.
bool ResizeAndRewind(int fd, std::uint64_t size);
// Makes a rename in the target's folder durable. Best effort: not every
// system or file system can.
void SyncFolder(const std::filesystem::path& target);

} // namespace catalog

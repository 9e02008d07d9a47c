/*
 * Reads whole files block by block, and replaces whole files through a temporary one that is
 * renamed over the target. The text functions are thin wrappers over the byte handling, and a
 * failed C call ends in Fail, which turns its errno into an exception.
 */
#include "platform/core/Files.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace rf::Files {
namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// Takes the error as a value, so that a caller can save errno before its cleanup overwrites it.
[[noreturn]] void Fail(const std::filesystem::path& path, int error) {
    throw std::system_error(error, std::generic_category(), path.string());
}

File Open(const std::filesystem::path& path, const char* mode) {
    File file(std::fopen(path.c_str(), mode), &std::fclose);
    if (!file) Fail(path, errno);
    return file;
}

template <class Buffer>
Buffer Read(const std::filesystem::path& path) {
    const File file = Open(path, "rb");
    Buffer content;
    std::array<typename Buffer::value_type, 16384> block;
    while (const size_t count = std::fread(block.data(), 1, block.size(), file.get())) {
        content.insert(content.end(), block.begin(), block.begin() + count);
    }
    // A count of zero means either the end or an error, and only ferror tells them apart. On Linux
    // a directory opens for reading, then fails here.
    if (std::ferror(file.get())) Fail(path, errno);
    return content;
}

}  // namespace

std::string ReadText(const std::filesystem::path& path) {
    return Read<std::string>(path);
}
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    return Read<std::vector<uint8_t>>(path);
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
    WriteBytes(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

void WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    const std::string temporary = path.string() + ".tmp";
    const File file = Open(temporary, "wb");
    // An empty span may have a null pointer, so fwrite is skipped; the result is an empty file.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // The order matters: fflush empties the C buffer, fsync pushes the data to the disk, and only
    // then does the rename expose it. Renaming earlier could leave the name on a partial file
    // after a crash.
    if (!written || std::fflush(file.get()) != 0 || fsync(fileno(file.get())) != 0 ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        Fail(path, error);
    }
}

}  // namespace rf::Files

#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Whole-file reads and writes. Each throws std::system_error, naming the file, when it fails.
namespace rf::Files {

std::string ReadText(const std::filesystem::path& path);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

/// Writes beside the file and renames, so that a crash or a full disk leaves the old content. Makes missing folders.
void WriteText(const std::filesystem::path& path, std::string_view text);
void WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace rf::Files

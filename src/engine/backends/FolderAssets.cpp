/*
 * Reads a whole asset from a folder into memory, turning down names that leave the folder, things
 * that are not regular files and files over the size limit, each with a short reason.
 */
#include "engine/backends/FolderAssets.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace hh {

namespace {

std::nullopt_t fail(std::string* why, const char* reason) {
    if (why) {
        *why = reason;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FolderAssets::read(std::string_view name, std::string* why) {
    if (!AssetSource::staysInside(name)) {
        return fail(why, "not a name inside the asset folder");
    }
    const std::filesystem::path path = std::filesystem::path(folder_) / std::string(name);
    // Passing an error code makes the filesystem calls report failure here instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return fail(why, "no such file");
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return fail(why, "unreadable");
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxBytes) {
        return fail(why, "larger than 64 MiB");
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return fail(why, "unreadable");
    }
    return bytes;
}

}  // namespace hh

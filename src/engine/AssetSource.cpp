/*
 * Gives asset sources a check on file names, judged from the text alone, and a whole-file read
 * that reports failure as nullopt with an optional reason.
 */
#include "engine/AssetSource.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace hh {

namespace {

std::nullopt_t fail(std::string* why, std::string_view reason) {
    if (why) {
        *why = reason;
    }
    return std::nullopt;
}

}  // namespace

bool AssetSource::staysInside(std::string_view name) {
    const std::filesystem::path path{std::string(name)};
    if (name.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    // Whole parts are compared, so "a..b.png" passes and "fonts/../b.png" does not.
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> AssetSource::readFile(const std::string& path, std::string* why) {
    // With an error code the filesystem calls do not throw; a failed query here counts as no such
    // file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return fail(why, kNoSuchFile);
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return fail(why, "unreadable");
    }
    // Checked before the buffer is allocated; a file of exactly 64 MiB still passes.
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

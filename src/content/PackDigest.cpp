// Why FNV-1a: it is a few lines with no library, fast enough for the desktop to read a 13 MB pack at
// launch, and a recording only needs to tell two packs apart, not to resist someone forging one.
#include "content/PackDigest.hpp"

#include <cstdint>
#include <vector>

#include "content/GameFiles.hpp"
#include "engine/AssetSource.hpp"
#include "engine/Format.hpp"

namespace hh {

std::string packDigest(AssetSource& assets) {
    // Over each file's name, its length and its bytes (or a mark for a missing file), in the game's
    // own order of files.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    };
    for (const GameFile& file : gameFiles()) {
        mix(file.name.data(), file.name.size() + 1);  // with its terminating zero, as a separator
        const std::optional<std::vector<std::uint8_t>> bytes = assets.read(file.name);
        const std::uint64_t length = bytes ? bytes->size() : ~std::uint64_t{0};
        mix(&length, sizeof length);
        if (bytes) {
            mix(bytes->data(), bytes->size());
        }
    }
    return format("%016llx", static_cast<unsigned long long>(hash));
}

std::optional<std::string> readPackDigest(std::string_view text) {
    static constexpr std::size_t kDigits = 16;
    if (text.size() < kDigits) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(0, kDigits);
    for (const char c : digits) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return std::nullopt;
        }
    }
    for (const char c : text.substr(kDigits)) {
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') {
            return std::nullopt;
        }
    }
    return std::string(digits);
}

std::string shippedPackDigest(AssetSource& assets) {
    const std::optional<std::vector<std::uint8_t>> bytes = assets.read(kPackDigestFile);
    if (!bytes) {
        return std::string(kUnknownPackDigest);
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return readPackDigest(text).value_or(std::string(kUnknownPackDigest));
}

}  // namespace hh

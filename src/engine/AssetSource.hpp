// Where the game's files come from: pictures, particle files and fonts are read by file name
// through one source, a folder on the desktop and in the simulator, the app package on the phone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class AssetSource {
  public:
    /// The largest file a source hands out; a larger one is refused, so a broken pack cannot make
    /// the game allocate without bound.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    virtual ~AssetSource() = default;

    /// The reasons a source gives for a file that is simply not there: on disk, and in the app
    /// package.
    static constexpr std::string_view kNoSuchFile = "no such file";
    static constexpr std::string_view kNotInPackage = "not in the app package";

    /// True when `name` names a file inside the pack: not empty, relative, and no ".." part.
    static bool staysInside(std::string_view name);

    /// True when `why` says the file is not there (rather than there but unusable): a reader that
    /// tries several names in turn, as the fonts do, stays quiet about these.
    static bool isMissing(std::string_view why) {
        return why.starts_with(kNoSuchFile) || why.starts_with(kNotInPackage);
    }

    /// The bytes of the file at `path` on disk, or nullopt with the reason in `why` (when given):
    /// "no such file", "unreadable" or "larger than 64 MiB" (over kMaxBytes). Folder sources and
    /// the system's fonts are read with it.
    static std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::string* why);

    /// The bytes of the asset `name` (a file name as the game names it, for example "Home.png" or
    /// "fonts/Arial.ttf"), or nullopt when it is missing, unreadable or larger than kMaxBytes. A
    /// source writes no log line itself: on nullopt it puts the reason in `why` (when given), and
    /// the caller writes one line naming the file.
    virtual std::optional<std::vector<std::uint8_t>> read(std::string_view name,
                                                          std::string* why = nullptr) = 0;
};

}  // namespace hh

// Why bytes and not paths: the phone keeps its assets inside the app package, where there is no
// path to open, so every reader of the engine decodes from memory. Refusing names that climb out of
// the pack ("../") is each source's job, since only it knows what lies outside.

// Assets read through the platform: the phone's pack lives inside the app package, and only the
// platform side can open it. A callback the host sets fetches each file's bytes.
#pragma once

#include <functional>

#include "engine/AssetSource.hpp"

namespace hh {

class PlatformAssets final : public AssetSource {
  public:
    /// Fetches the asset `name`: its bytes, or nullopt with the reason in `why` (never null). A
    /// fetch must refuse a file over kMaxBytes before copying it.
    using Fetch =
        std::function<std::optional<std::vector<std::uint8_t>>(std::string_view name, std::string* why)>;

    /// Without a fetch (an empty callback) every asset is missing.
    explicit PlatformAssets(Fetch fetch) : fetch_(std::move(fetch)) {}

    /// The platform's bytes of `name`. Names that are absolute or climb out of the pack ("..") are
    /// refused without asking the platform; so is anything over kMaxBytes a fetch hands back.
    std::optional<std::vector<std::uint8_t>> read(std::string_view name, std::string* why = nullptr) override;

  private:
    Fetch fetch_;
};

}  // namespace hh

// Why the checks here as well as in the fetch: the pack's rules (names inside it, the size limit)
// are the engine's, so they hold whatever the platform side does; the fetch checks the size only
// to avoid copying a huge file it would then throw away.

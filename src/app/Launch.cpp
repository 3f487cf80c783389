#include "app/Launch.hpp"

#include <charconv>
#include <filesystem>

#include "app/EntryPoints.hpp"
#include "shell/Moves.hpp"
#include "state/Globals.hpp"

namespace hh {

std::unique_ptr<Engine> freshEngine(EngineConfig config) {
    resetGlobals();
    clearSceneFactories();
    return std::make_unique<Engine>(std::move(config));
}

void launchLikeThePhone(Size window) {
    libraryLoaded(nullptr);
    rendererInitialised(static_cast<int>(window.width), static_cast<int>(window.height));
}

namespace {

/// A whole number of 1 to kMaxWindowSide digits-only pixels, or 0.
int side(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) {
        return 0;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < 1 || value > kMaxWindowSide) {
        return 0;
    }
    return value;
}

}  // namespace

std::optional<Size> parseWindowSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const int w = side(text.substr(0, x));
    const int h = side(text.substr(x + 1));
    if (w == 0 || h == 0) {
        return std::nullopt;
    }
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

std::string besideProgram(const std::string& relative) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) {
        return "";
    }
    return (program.parent_path() / relative).lexically_normal().string();
}

std::string defaultAssetsDir(const std::string& installed, const std::string& built) {
    std::error_code ignored;
    for (const std::string& folder : {installed, built}) {
        if (!folder.empty() && std::filesystem::is_directory(folder, ignored)) {
            return folder;
        }
    }
    return "assets";
}

}  // namespace hh

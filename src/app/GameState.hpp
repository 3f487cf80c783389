// What the game shows and holds at one moment, as every host's dump reads it: the running screen,
// the level, the globals, the store, the textures and, when asked for, every node of the scene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"

namespace hh {

class Engine;
class Layer;
class Level;

/// One node of the running scene, bottom to top, in drawing points.
struct NodeState {
    std::string kind;                  ///< the engine class ("Sprite", "Label", ...)
    std::optional<std::string> image;  ///< a sprite's picture or an emitter's ".plist" file
    float x = 0.0f;                    ///< its world position
    float y = 0.0f;
    float width = 0.0f;  ///< its bounding box
    float height = 0.0f;
    float scaleX = 1.0f;  ///< its world scale
    float scaleY = 1.0f;
    std::uint8_t opacity = 255;
    int z = 0;
    bool visible = true;
    /// A label's text and look; unset for every other node.
    struct Text {
        std::string text;
        std::string font;
        float size = 0.0f;
        Color color;
    };
    std::optional<Text> text;
};

struct GameState {
    std::string screen;  ///< the running screen's class ("HelloWorld", "Level", ...); empty for none
    int level = 0;       ///< the running level's number; 0 when another screen runs
    bool paused = false;
    bool fading = false;
    bool ended = false;
    std::int32_t money = 0;            ///< MONEY
    std::int32_t music = 0;            ///< MUSIC
    std::vector<std::int32_t> levels;  ///< LEVEL1 ... LEVEL15
    std::int32_t completedLevel = 0;   ///< COMPLTEDLEVEL
    std::map<std::string, std::int32_t> store;
    struct Textures {
        int count = 0;                  ///< pictures the texture cache holds
        std::size_t bytes = 0;          ///< their decoded size, what the budget counts
        std::size_t bytesInUse = 0;     ///< of those, the pictures some node shows
        std::size_t decodedBytes = 0;   ///< decoded pixels in memory now
        std::size_t uploadedBytes = 0;  ///< what the renderers hold of them
    } textures;
    Size window;                   ///< the size the screens are laid out for
    Size laidOut;                  ///< the size the running screen was laid out for; 0 x 0 for none
    std::vector<NodeState> nodes;  ///< empty unless asked for
};

/// Whether a snapshot lists the running scene's nodes (a dump) or not (a quick look).
enum class WithNodes { No, Yes };

/// The state of `engine`'s game now.
GameState snapshot(Engine& engine, WithNodes nodes = WithNodes::No);

/// The running level of `engine`'s game, or nullptr when another screen (or none) runs.
Level* runningLevel(Engine& engine);

/// The name of a screen as the event lines print it: its class, or "Level N"; "none" for none.
std::string screenName(const Layer* screen);

}  // namespace hh

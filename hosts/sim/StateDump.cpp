/*
 * Copies a game state snapshot into one JSON object, field by field, with null where there is no
 * screen, level, image or text, so that the top-level keys are the same in every dump.
 */
#include "sim/StateDump.hpp"

#include <string>

#include "engine/Format.hpp"

namespace hh::sim {

nlohmann::json stateDump(const GameState& state, double seconds) {
    nlohmann::json j;
    j["time"] = seconds;
    j["screen"] = state.screen.empty() ? nlohmann::json(nullptr) : nlohmann::json(state.screen);
    // Levels count from 1, so 0 or less means that no level is running and becomes null.
    j["level"] = state.level > 0 ? nlohmann::json(state.level) : nlohmann::json(nullptr);
    j["paused"] = state.paused;
    j["fading"] = state.fading;
    nlohmann::json globals;
    globals["MONEY"] = state.money;
    globals["MUSIC"] = state.music;
    for (std::size_t i = 0; i < state.levels.size(); ++i) {
        // The vector counts from 0 and the names from 1: levels[0] becomes LEVEL1.
        globals["LEVEL" + std::to_string(i + 1)] = state.levels[i];
    }
    globals["COMPLTEDLEVEL"] = state.completedLevel;
    j["globals"] = globals;
    // Started as an object because a default json value is null: an empty store must print as {}.
    // The nodes below start as an array for the same reason, giving [].
    nlohmann::json store = nlohmann::json::object();
    for (const auto& [key, value] : state.store) {
        store[printable(key)] = value;  // a key from a file may be any bytes; JSON text is UTF-8
    }
    j["store"] = store;
    nlohmann::json nodes = nlohmann::json::array();
    for (const NodeState& n : state.nodes) {
        nlohmann::json node;
        node["kind"] = n.kind;
        node["image"] = n.image ? nlohmann::json(*n.image) : nlohmann::json(nullptr);
        // Stays null for a node without text; such a node also has no font, fontSize or color key.
        node["text"] = nullptr;
        node["x"] = n.x;
        node["y"] = n.y;
        node["w"] = n.width;
        node["h"] = n.height;
        node["scaleX"] = n.scaleX;
        node["scaleY"] = n.scaleY;
        node["opacity"] = n.opacity;
        node["z"] = n.z;
        node["visible"] = n.visible;
        if (n.text) {
            node["text"] = n.text->text;
            node["font"] = n.text->font;
            node["fontSize"] = n.text->size;
            node["color"] = {n.text->color.r, n.text->color.g, n.text->color.b};
        }
        nodes.push_back(node);
    }
    j["nodes"] = nodes;
    j["textures"] = {{"count", state.textures.count},
                     {"bytes", state.textures.bytes},
                     {"decodedBytes", state.textures.decodedBytes},
                     {"uploadedBytes", state.textures.uploadedBytes}};
    return j;
}

}  // namespace hh::sim

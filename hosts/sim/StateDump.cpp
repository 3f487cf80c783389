#include "sim/StateDump.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "engine/Format.hpp"
#include "engine/Label.hpp"
#include "engine/ParticleEmitter.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Sprite.hpp"
#include "level/Level.hpp"
#include "state/Globals.hpp"

namespace hh::sim {

namespace {

nlohmann::json nodeJson(const Node& node) {
    const Rect box = node.boundingBox();
    const Vec2 scale = node.worldScale();
    nlohmann::json j;
    j["kind"] = node.kind();
    j["image"] = nullptr;
    j["text"] = nullptr;
    if (auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        if (!sprite->imageName().empty()) {
            j["image"] = std::string(sprite->imageName());
        }
    } else if (auto* emitter = dynamic_cast<const ParticleEmitter*>(&node)) {
        j["image"] = emitter->file();
    }
    const Vec2 at = node.worldPosition();
    j["x"] = at.x;
    j["y"] = at.y;
    j["w"] = box.width;
    j["h"] = box.height;
    j["scaleX"] = scale.x;
    j["scaleY"] = scale.y;
    j["opacity"] = node.opacity();
    j["z"] = node.zOrder();
    j["visible"] = node.visible();
    if (auto* label = dynamic_cast<const Label*>(&node)) {
        j["text"] = label->string();
        j["font"] = label->style().font;
        j["fontSize"] = label->style().size;
        const Color c = label->style().color;
        j["color"] = {c.r, c.g, c.b};
    }
    return j;
}

}  // namespace

nlohmann::json stateDump(Engine& engine, double seconds) {
    SceneManager& scenes = engine.scenes();
    nlohmann::json j;
    j["time"] = seconds;
    Scene* running = scenes.runningScene();
    Layer* layer = running ? running->layer() : nullptr;
    j["screen"] = layer ? nlohmann::json(layer->className()) : nlohmann::json(nullptr);
    auto* lvl = dynamic_cast<Level*>(layer);
    j["level"] = lvl ? nlohmann::json(lvl->number()) : nlohmann::json(nullptr);
    j["paused"] = scenes.paused();
    j["fading"] = scenes.fading();
    nlohmann::json globals;
    globals["MONEY"] = MONEY;
    globals["MUSIC"] = MUSIC;
    for (int n = 1; n <= kLevelCount; ++n) {
        globals["LEVEL" + std::to_string(n)] = levelGlobal(n);
    }
    globals["COMPLTEDLEVEL"] = COMPLTEDLEVEL;
    j["globals"] = globals;
    nlohmann::json store = nlohmann::json::object();
    for (const auto& [key, value] : engine.store().values()) {
        store[printable(key)] = value;  // a key from a file may be any bytes; JSON text is UTF-8
    }
    j["store"] = store;
    nlohmann::json nodes = nlohmann::json::array();
    if (Scene* scene = scenes.runningScene()) {
        scene->forEachDescendant([&](const Node& node) { nodes.push_back(nodeJson(node)); });
    }
    j["nodes"] = nodes;
    const TextureCache& textures = engine.textures();
    j["textures"] = {{"count", textures.count()},
                     {"bytes", textures.bytes()},
                     {"decodedBytes", textures.decodedBytes()},
                     {"uploadedBytes", engine.uploadedPictureBytes()}};
    return j;
}

}  // namespace hh::sim

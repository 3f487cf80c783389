/*
 * Copies what a running game shows and holds into plain values that a host can print or keep. The
 * snapshot reads the scene manager, the globals, the store and the texture cache through one
 * Engine, and walks the scene's nodes only on request. Levels are told from other screens by their
 * type, not their class name.
 */
#include "app/GameState.hpp"

#include "engine/Engine.hpp"
#include "engine/Label.hpp"
#include "engine/ParticleEmitter.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Sprite.hpp"
#include "level/Level.hpp"
#include "state/Globals.hpp"

namespace hh {

namespace {

Layer* runningScreen(const SceneManager& scenes) {
    const Scene* scene = scenes.runningScene();
    return scene ? scene->layer() : nullptr;
}

NodeState nodeState(const Node& node) {
    NodeState n;
    n.kind = node.kind();
    // The image stays unset for a sprite with no picture name, so a reader can tell that from a
    // named one.
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        if (!sprite->imageName().empty()) {
            n.image = std::string(sprite->imageName());
        }
    } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(&node)) {
        n.image = emitter->file();
    }
    const Vec2 at = node.worldPosition();
    // Only the box's size is kept; x and y come from the world position, not from the box's
    // origin.
    const Rect box = node.boundingBox();
    const Vec2 scale = node.worldScale();
    n.x = at.x;
    n.y = at.y;
    n.width = box.width;
    n.height = box.height;
    n.scaleX = scale.x;
    n.scaleY = scale.y;
    n.opacity = node.opacity();
    n.z = node.zOrder();
    n.visible = node.visible();
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        n.text =
            NodeState::Text{label->string(), label->style().font, label->style().size, label->style().color};
    }
    return n;
}

}  // namespace

GameState snapshot(Engine& engine, WithNodes nodes) {
    const SceneManager& scenes = engine.scenes();
    GameState s;
    if (const Layer* screen = runningScreen(scenes)) {
        s.screen = screen->className();
    }
    if (const Level* level = runningLevel(engine)) {
        s.level = level->number();
    }
    s.paused = scenes.paused();
    s.fading = scenes.fading();
    s.ended = scenes.ended();
    s.money = MONEY;
    s.music = MUSIC;
    // Level n lands at index n - 1: level 3 is levels[2].
    for (int n = 1; n <= kLevelCount; ++n) {
        s.levels.push_back(levelGlobal(n));
    }
    s.completedLevel = COMPLTEDLEVEL;
    s.store = engine.store().values();
    const TextureCache& textures = engine.textures();
    // The order must match the fields of Textures: the four sizes share one type, so a swap would
    // still compile.
    s.textures = {textures.count(), textures.bytes(), textures.bytesInUse(), textures.decodedBytes(),
                  engine.uploadedPictureBytes()};
    s.window = scenes.windowSize();
    // After a resize this can differ from window, as the running scene keeps the size it was laid
    // out for.
    if (const Scene* scene = scenes.runningScene()) {
        s.laidOut = scene->layoutSize();
    }
    if (nodes == WithNodes::Yes) {
        if (const Scene* scene = scenes.runningScene()) {
            scene->forEachDescendant([&](const Node& node) { s.nodes.push_back(nodeState(node)); });
        }
    }
    return s;
}

Level* runningLevel(Engine& engine) {
    // A cast of a null pointer gives null, so no screen and a screen that is no Level get the same
    // answer.
    return dynamic_cast<Level*>(runningScreen(engine.scenes()));
}

std::string screenName(const Layer* screen) {
    if (!screen) {
        return "none";
    }
    // Asked before className(), which could not tell one level from another: level 7 gives "Level
    // 7".
    if (const auto* level = dynamic_cast<const Level*>(screen)) {
        return "Level " + std::to_string(level->number());
    }
    return screen->className();
}

}  // namespace hh

// The game's four particle files (property lists of emitter settings), shared by the placeholder
// pack and the demo pack: the same motes, sparkles, star burst and hint ring in both.
#pragma once

#include <cstdio>
#include <string>

#include "engine/ParticleSettings.hpp"

namespace hh::tools {

/// The settings every file starts from: no speed, and the pack's one particle picture.
inline ParticleSettings emitter() {
    ParticleSettings e;
    e.speed = 0.0f;
    e.startColor = {1, 1, 1, 1};
    e.texture = "particle.png";
    return e;
}

// Formats with four decimals, then strips what carries no information: 0.35 goes "0.3500" to
// "0.35", and 8 goes "8.0000" to "8." to "8". The stripping expects a point as the decimal
// separator, as in the C locale.
inline std::string realText(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(v));
    std::string s = buffer;
    // "%.4f" puts a point before the zeros, so the loop stops there at the latest: 150 loses its
    // decimals but never becomes "15", and the string can't run empty.
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    // A tiny negative such as -0.00001 rounds to "-0.0000" and would otherwise be written as "-0".
    return s == "-0" ? "0" : s;
}

/// The file the game reads back as `e`, every key written.
inline std::string plistText(const ParticleSettings& e) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    auto real = [&](const char* key, float v) {
        out += std::string("    <key>") + key + "</key><real>" + realText(v) + "</real>\n";
    };
    auto colour = [&](const char* key, const Color4f& c) {
        out += std::string("    <key>") + key + "</key><array>";
        for (float v : {c.r, c.g, c.b, c.a}) {
            out += "<real>" + realText(v) + "</real>";
        }
        out += "</array>\n";
    };
    out += "    <key>maxParticles</key><integer>" + std::to_string(e.maxParticles) + "</integer>\n";
    real("duration", e.duration);
    real("emissionRate", e.emissionRate);
    real("life", e.life);
    real("lifeVariance", e.lifeVariance);
    real("speed", e.speed);
    real("speedVariance", e.speedVariance);
    real("angle", e.angle);
    real("angleVariance", e.angleVariance);
    real("gravityX", e.gravity.x);
    real("gravityY", e.gravity.y);
    real("sourceVarianceX", e.sourceVariance.x);
    real("sourceVarianceY", e.sourceVariance.y);
    colour("startColor", e.startColor);
    colour("startColorVariance", e.startColorVariance);
    colour("endColor", e.endColor);
    colour("endColorVariance", e.endColorVariance);
    real("startSize", e.startSize);
    real("startSizeVariance", e.startSizeVariance);
    real("endSize", e.endSize);
    real("endSizeVariance", e.endSizeVariance);
    out += "    <key>texture</key><string>" + e.texture + "</string>\n";
    out += "</dict>\n</plist>\n";
    return out;
}

/// Slow motes drifting up over the whole background, for ever.
inline ParticleSettings backgroundMotes() {
    ParticleSettings e = emitter();
    e.maxParticles = 60;
    e.emissionRate = 8.0f;
    e.life = 6.0f;
    e.lifeVariance = 2.0f;
    e.speed = 12.0f;
    e.speedVariance = 6.0f;
    e.angle = 90.0f;
    e.angleVariance = 40.0f;
    e.sourceVariance.x = 512.0f;
    e.sourceVariance.y = 384.0f;
    e.startColor = {1.0f, 1.0f, 0.92f, 0.35f};
    e.startColorVariance = {0.08f, 0.08f, 0.08f, 0.1f};
    e.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    e.startSize = 10.0f;
    e.startSizeVariance = 6.0f;
    e.endSize = 4.0f;
    e.endSizeVariance = 2.0f;
    return e;
}

/// Gold sparkles twinkling around one point, for ever.
inline ParticleSettings sparkles() {
    ParticleSettings e = emitter();
    e.maxParticles = 40;
    e.emissionRate = 14.0f;
    e.life = 1.6f;
    e.lifeVariance = 0.6f;
    e.speed = 18.0f;
    e.speedVariance = 10.0f;
    e.angle = 90.0f;
    e.angleVariance = 180.0f;
    e.gravity.y = -8.0f;
    e.sourceVariance.x = 40.0f;
    e.sourceVariance.y = 20.0f;
    e.startColor = {1.0f, 0.95f, 0.6f, 0.9f};
    e.startColorVariance = {0.0f, 0.05f, 0.2f, 0.1f};
    e.endColor = {1.0f, 0.8f, 0.4f, 0.0f};
    e.startSize = 14.0f;
    e.startSizeVariance = 6.0f;
    e.endSize = 2.0f;
    return e;
}

/// A short burst of stars flying out from a found object, yellow turning orange.
inline ParticleSettings starBurst() {
    ParticleSettings e = emitter();
    e.maxParticles = 40;
    e.duration = 0.3f;
    e.emissionRate = 40.0f / 0.3f;
    e.life = 0.8f;
    e.lifeVariance = 0.2f;
    e.speed = 220.0f;
    e.speedVariance = 60.0f;
    e.angle = 90.0f;
    e.angleVariance = 180.0f;
    e.gravity.y = -150.0f;
    e.sourceVariance.x = 4.0f;
    e.sourceVariance.y = 4.0f;
    e.startColor = {1.0f, 0.95f, 0.2f, 1.0f};
    e.startColorVariance = {0.0f, 0.05f, 0.1f, 0.0f};
    e.endColor = {1.0f, 0.45f, 0.05f, 0.0f};
    e.startSize = 20.0f;
    e.startSizeVariance = 6.0f;
    e.endSize = 6.0f;
    e.endSizeVariance = 2.0f;
    return e;
}

/// A glowing ring that keeps swelling out of a hinted object, for ever.
inline ParticleSettings hintRing() {
    ParticleSettings e = emitter();
    e.maxParticles = 60;
    e.emissionRate = 45.0f;
    e.life = 1.0f;
    e.lifeVariance = 0.1f;
    e.speed = 60.0f;
    e.speedVariance = 6.0f;
    e.angle = 90.0f;
    e.angleVariance = 180.0f;
    e.sourceVariance.x = 3.0f;
    e.sourceVariance.y = 3.0f;
    e.startColor = {0.6f, 1.0f, 1.0f, 0.9f};
    e.startColorVariance = {0.1f, 0.0f, 0.0f, 0.1f};
    e.endColor = {0.2f, 0.6f, 1.0f, 0.0f};
    e.startSize = 16.0f;
    e.startSizeVariance = 4.0f;
    e.endSize = 6.0f;
    e.endSizeVariance = 2.0f;
    return e;
}

/// Hands each particle file's name and text to `write`.
template <class Write>
void writeParticleFiles(Write write) {
    // The presets take no input, so each caller gets identical text. Each name is handed over
    // once, which suits a callback that forwards to PackFolder::file, where a repeated name is an
    // error.
    write("bg.plist", plistText(backgroundMotes()));
    write("hgfh.plist", plistText(sparkles()));
    write("starr.plist", plistText(starBurst()));
    write("hint.plist", plistText(hintRing()));
}

}  // namespace hh::tools

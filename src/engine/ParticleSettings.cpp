/*
 * Reads a particle property list into ParticleSettings in two stages. parseParticleSettings walks
 * the key and value pairs of the top-level dict and hands each pair to readKey, which finds the
 * key in kFields and runs its reader. The readers leave a setting untouched when the element is of
 * the wrong kind, so defaults survive bad input. The result then goes through
 * sanitizeParticleSettings, which brings the numbers into range. particleKeys publishes the same
 * table, so the list of keys cannot drift from what is read.
 */
#include "engine/ParticleSettings.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include <pugixml.hpp>

#include "engine/ParseNumber.hpp"

namespace hh {
namespace {

std::optional<double> readNumber(const pugi::xml_node& node) {
    return readParticleNumber(node.name(), node.child_value());
}

// A double in a float, with everything beyond the float's range as an infinity of the same sign.
float toFloat(double value) {
    // Converting a double beyond the float range is undefined behaviour, so the limits are tested
    // first: 1e39 becomes infinity, which bounded later replaces with the default.
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -kMax) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);  // NaN stays NaN
}

// Leaves out as it was when the element holds no number.
void readFloat(const pugi::xml_node& node, float& out) {
    if (const auto value = readNumber(node)) {
        out = toFloat(*value);
    }
}

void readColor(const pugi::xml_node& node, Color4f& out) {
    if (std::string_view(node.name()) != "array") {
        return;
    }
    float* const channels[] = {&out.r, &out.g, &out.b, &out.a};
    int index = 0;
    // Only elements count towards the four channels, so white space and comments between them do
    // not shift the colours. An array of fewer than four leaves the remaining channels alone, and
    // extra items are ignored.
    for (pugi::xml_node item = node.first_child(); item && index < 4; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) {
            continue;
        }
        readFloat(item, *channels[index]);
        // Advances even when the item was not a number: 0.2, a bad item, 0.4 sets red and blue and
        // leaves green as it was.
        ++index;
    }
}

// One key of the file, the kind of value it holds and how it is read into the settings.
struct Field {
    // The kind in the key is only published through particleKeys; readKey does not check it, so
    // each read function has to refuse elements of the wrong type itself.
    ParticleKey key;
    void (*read)(const pugi::xml_node& value, ParticleSettings& s);
};

// Limits the number while it is still a double, because casting a NaN or an out-of-range double to
// int is undefined. So -3 gives 0, 250.7 gives 250 and 5000 gives kMaxParticlesLimit, 2000.
void readMaxParticles(const pugi::xml_node& value, ParticleSettings& s) {
    const auto number = readNumber(value);
    if (!number || !std::isfinite(*number)) {
        return;  // NaN or an infinity keeps the default
    }
    if (*number <= 0.0) {
        s.maxParticles = 0;
    } else if (*number >= kMaxParticlesLimit) {
        s.maxParticles = kMaxParticlesLimit;
    } else {
        s.maxParticles = static_cast<int>(*number);  // a fraction is dropped
    }
}

using Kind = ParticleValueKind;
// clang-format off
constexpr Field kFields[] = {
    {{"maxParticles", Kind::Number}, readMaxParticles},
    {{"duration", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.duration); }},
    {{"emissionRate", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.emissionRate); }},
    {{"life", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.life); }},
    {{"lifeVariance", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.lifeVariance); }},
    {{"speed", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.speed); }},
    {{"speedVariance", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.speedVariance); }},
    {{"angle", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.angle); }},
    {{"angleVariance", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.angleVariance); }},
    {{"gravityX", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.gravity.x); }},
    {{"gravityY", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.gravity.y); }},
    {{"sourceVarianceX", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.sourceVariance.x); }},
    {{"sourceVarianceY", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.sourceVariance.y); }},
    {{"startSize", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.startSize); }},
    {{"startSizeVariance", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.startSizeVariance); }},
    {{"endSize", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.endSize); }},
    {{"endSizeVariance", Kind::Number}, [](const pugi::xml_node& v, ParticleSettings& s) { readFloat(v, s.endSizeVariance); }},
    {{"startColor", Kind::Colour}, [](const pugi::xml_node& v, ParticleSettings& s) { readColor(v, s.startColor); }},
    {{"startColorVariance", Kind::Colour}, [](const pugi::xml_node& v, ParticleSettings& s) { readColor(v, s.startColorVariance); }},
    {{"endColor", Kind::Colour}, [](const pugi::xml_node& v, ParticleSettings& s) { readColor(v, s.endColor); }},
    {{"endColorVariance", Kind::Colour}, [](const pugi::xml_node& v, ParticleSettings& s) { readColor(v, s.endColorVariance); }},
    {{"texture", Kind::Text}, [](const pugi::xml_node& v, ParticleSettings& s) {
        if (std::string_view(v.name()) == "string") {
            // Copies the text into the settings, which outlive the XML document it belongs to.
            s.texture = v.child_value();
        }
    }},
};
// clang-format on

void readKey(std::string_view key, const pugi::xml_node& value, ParticleSettings& s) {
    // Key names must match exactly, including case; an unknown key falls out of the loop and
    // changes nothing.
    for (const Field& field : kFields) {
        if (key == field.key.name) {
            field.read(value, s);
            return;
        }
    }
}

// `value` limited to [lo, hi]; NaN or an infinity gives `fallback` instead.
float bounded(float value, float fallback, float lo, float hi) {
    // Must come before the clamp, which would pass a NaN through and turn an infinity into the
    // limit. A finite 5e7 is lowered to 1e6, but an infinity goes back to the fallback.
    if (!std::isfinite(value)) {
        return fallback;
    }
    return std::clamp(value, lo, hi);
}

float anyValue(float value, float fallback) {
    return bounded(value, fallback, -kParticleValueLimit, kParticleValueLimit);
}

float nonNegative(float value, float fallback) {
    return bounded(value, fallback, 0.0f, kParticleValueLimit);
}

// Each channel falls back on its own, so one bad channel does not discard the other three.
Color4f unitColor(Color4f c, Color4f fallback) {
    return {bounded(c.r, fallback.r, 0, 1), bounded(c.g, fallback.g, 0, 1), bounded(c.b, fallback.b, 0, 1),
            bounded(c.a, fallback.a, 0, 1)};
}

}  // namespace

std::span<const ParticleKey> particleKeys() {
    // Built once, on the first call, and static so that the returned span stays valid after the
    // function returns.
    static const auto keys = [] {
        std::array<ParticleKey, std::size(kFields)> all{};
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = kFields[i].key;
        }
        return all;
    }();
    return keys;
}

std::optional<double> readParticleNumber(std::string_view element, std::string_view text) {
    if (element != "real" && element != "integer") {
        return std::nullopt;
    }
    // These four characters are the white space of XML; a fixed list keeps the test independent of
    // the locale.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    // parseNumber refuses a leading '+', so one is dropped here: " +12 " is read as 12, while
    // "++12" still fails.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Numbers beyond a double's range leave nothing; those beyond a float's become infinities later
    // and are sanitized away.
    return parseNumber(text);
}

ParticleSettings sanitizeParticleSettings(ParticleSettings s) {
    // A default-constructed object supplies the fallbacks, so the defaults are written only in the
    // struct. Applying this function to its own result changes nothing, so it may be run more than
    // once.
    const ParticleSettings d;
    s.maxParticles = std::clamp(s.maxParticles, 0, kMaxParticlesLimit);
    s.duration = anyValue(s.duration, d.duration);
    // Runs after anyValue has dealt with NaN and infinities. A duration of -5 becomes -1, while 0
    // stays 0 and does not mean for ever.
    if (s.duration < 0.0f) {
        s.duration = -1.0f;
    }
    s.emissionRate = nonNegative(s.emissionRate, d.emissionRate);
    s.life = nonNegative(s.life, d.life);
    s.lifeVariance = nonNegative(s.lifeVariance, d.lifeVariance);
    s.speed = anyValue(s.speed, d.speed);
    // Speed and angle variances keep their sign, unlike those of life and size, which are raised
    // to 0 when negative.
    s.speedVariance = anyValue(s.speedVariance, d.speedVariance);
    s.angle = anyValue(s.angle, d.angle);
    s.angleVariance = anyValue(s.angleVariance, d.angleVariance);
    s.gravity = {anyValue(s.gravity.x, d.gravity.x), anyValue(s.gravity.y, d.gravity.y)};
    s.sourceVariance = {anyValue(s.sourceVariance.x, d.sourceVariance.x),
                        anyValue(s.sourceVariance.y, d.sourceVariance.y)};
    s.startColor = unitColor(s.startColor, d.startColor);
    s.startColorVariance = unitColor(s.startColorVariance, d.startColorVariance);
    s.endColor = unitColor(s.endColor, d.endColor);
    s.endColorVariance = unitColor(s.endColorVariance, d.endColorVariance);
    s.startSize = nonNegative(s.startSize, d.startSize);
    s.startSizeVariance = nonNegative(s.startSizeVariance, d.startSizeVariance);
    s.endSize = nonNegative(s.endSize, d.endSize);
    s.endSizeVariance = nonNegative(s.endSizeVariance, d.endSizeVariance);
    return s;
}

std::optional<ParticleSettings> parseParticleSettings(std::string_view xml) {
    if (xml.empty()) {
        return std::nullopt;
    }
    pugi::xml_document doc;
    // load_buffer works on its own copy of the text, so the caller's buffer is neither changed nor
    // needed afterwards.
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        return std::nullopt;
    }
    const pugi::xml_node plist = doc.document_element();
    if (std::string_view(plist.name()) != "plist") {
        return std::nullopt;
    }
    const pugi::xml_node dict = plist.child("dict");
    if (!dict) {
        return std::nullopt;
    }

    ParticleSettings settings;
    // A <key> names the element that follows it; a key with no value, or a value with no key, is
    // skipped. When a key appears twice the later value wins.
    pugi::xml_node node = dict.first_child();
    while (node) {
        if (node.type() != pugi::node_element || std::string_view(node.name()) != "key") {
            node = node.next_sibling();
            continue;
        }
        // A view into doc, valid because the document lives until this function returns.
        const std::string_view key = node.child_value();
        pugi::xml_node value = node.next_sibling();
        // Skips text and comment nodes that may stand between a key and its value.
        while (value && value.type() != pugi::node_element) {
            value = value.next_sibling();
        }
        // Two keys in a row mean the first has no value. Going on from value itself, not from its
        // sibling, lets the second be read as a key: for life, speed, 80 the life key is skipped
        // and speed becomes 80. When no element follows, value is null and the loop ends.
        if (!value || std::string_view(value.name()) == "key") {
            node = value;
            continue;
        }
        readKey(key, value, settings);
        // Continues after the value without entering it, so keys inside a nested dict are not
        // mistaken for top-level ones.
        node = value.next_sibling();
    }
    return sanitizeParticleSettings(std::move(settings));
}

}  // namespace hh

/*
 * Parses the text with pugixml, finds the <dict> under the <plist>, and holds each key of the
 * game's table against the element that follows it. Text that is not XML or has the wrong outline
 * ends the check with a single problem. After that, problems pile up, so one pass names every bad
 * value it meets.
 */
#include "tools/check-pack/PropertyListReader.hpp"

#include <pugixml.hpp>

#include "engine/ParticleSettings.hpp"

namespace hh::checkpack {

namespace {

/// At most this many characters of a bad value are quoted in a problem line.
constexpr std::size_t kQuoteLength = 24;

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text.substr(0, kQuoteLength)) {
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return out + (text.size() > kQuoteLength ? "...\"" : "\"");
}

/// An element's name as "<name>", cut short like a quoted value.
std::string tag(std::string_view element) {
    std::string out = "<";
    for (char c : element.substr(0, kQuoteLength)) {
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return out + (element.size() > kQuoteLength ? "...>" : ">");
}

// Asks the engine's own number reader, giving it the element's name as well as its text, so the
// checker keeps no number rules of its own.
bool isNumber(const pugi::xml_node& node) {
    return readParticleNumber(node.name(), node.child_value()).has_value();
}

/// The element after a <key>, skipping text and comments; an empty node when there is none.
pugi::xml_node valueOf(const pugi::xml_node& key) {
    pugi::xml_node value = key.next_sibling();
    while (value && value.type() != pugi::node_element) {
        value = value.next_sibling();
    }
    return value;
}

void checkValue(std::string_view key, ParticleValueKind kind, const pugi::xml_node& value,
                ParticleFileCheck& check) {
    const std::string name(key);
    const std::string_view element = value ? value.name() : "";
    // A <key> straight after a <key> means the first one has no value; the second must not be
    // taken for it.
    if (!value || element == "key") {
        check.problems.push_back(name + ": no value");
        return;
    }
    switch (kind) {
        case ParticleValueKind::Number:
            if (!isNumber(value)) {
                check.problems.push_back(name + ": " + quoted(value.child_value()) + " in " + tag(element) +
                                         " is not a number");
            }
            break;
        case ParticleValueKind::Colour: {
            if (element != "array") {
                check.problems.push_back(name + ": " + tag(element) + " where four numbers belong");
                break;
            }
            int count = 0;
            for (pugi::xml_node item : value.children()) {
                if (item.type() != pugi::node_element) {
                    continue;
                }
                ++count;
                // Entries after the fourth are counted but not read. An array of three with "red"
                // among them gives two problems: one for "red", one for the count.
                if (count <= 4 && !isNumber(item)) {
                    check.problems.push_back(name + ": " + quoted(item.child_value()) + " is not a number");
                }
            }
            if (count != 4) {
                check.problems.push_back(name + ": " + std::to_string(count) + " values where four belong");
            }
            break;
        }
        case ParticleValueKind::Text:
            if (element != "string") {
                check.problems.push_back(name + ": " + tag(element) + " where a <string> belongs");
            } else {
                // An empty <string> passes and leaves the texture empty, as if none were named. If
                // the key comes twice, the later one stays.
                check.texture = value.child_value();
            }
            break;
    }
}

}  // namespace

ParticleFileCheck checkParticleFile(std::string_view xml) {
    ParticleFileCheck check;
    pugi::xml_document doc;
    if (xml.empty() || !doc.load_buffer(xml.data(), xml.size())) {
        check.problems.push_back("not XML");
        return check;
    }
    const pugi::xml_node plist = doc.document_element();
    const pugi::xml_node dict = plist.child("dict");
    if (std::string_view(plist.name()) != "plist" || !dict) {
        check.problems.push_back("not a property list with a <dict>");
        return check;
    }
    // Only keys directly in this <dict> are visited. A key the table does not know is passed over,
    // a known key that is absent is no problem, and one that comes twice is checked twice.
    for (pugi::xml_node node : dict.children("key")) {
        const std::string_view key = node.child_value();
        for (const ParticleKey& known : particleKeys()) {
            if (key == known.name) {
                checkValue(key, known.kind, valueOf(node), check);
                break;
            }
        }
    }
    return check;
}

}  // namespace hh::checkpack

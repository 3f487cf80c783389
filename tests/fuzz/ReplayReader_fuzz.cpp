// Fuzzes the reading of a recording as the simulator's replay reads it: the header, then each whole
// line of the body through the script reader. Whatever the bytes, a header is whole and within its
// bounds or there is an error naming a line; lines are bounded, counted one by one, and never hold
// a newline; an error stops the reading and is one printable line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "FuzzCheck.hpp"
#include "app/ReplayReader.hpp"
#include "app/ScriptCommand.hpp"

namespace {

using hh::ReplayReader;
using hh::fuzz::check;

void checkError(const std::string& error) {
    check(!error.empty());
    for (const char c : error) {
        check(c != '\n' && c != '\r');
    }
}

void checkHeader(const hh::RecordingHeader& h) {
    check(h.size.width >= 1 && h.size.width <= ReplayReader::kLargestSide);
    check(h.size.height >= 1 && h.size.height <= ReplayReader::kLargestSide);
    check(h.store.size() <= ReplayReader::kMostKeys);
    for (const auto& [key, value] : h.store) {
        check(ReplayReader::isPlainWord(key));
    }
    for (const std::string* word : {&h.gameVersion, &h.packDigest, &h.renderer}) {
        check(word->empty() || ReplayReader::isPlainWord(*word));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ReplayReader reader(in);
    const std::optional<hh::RecordingHeader> header = reader.header();
    if (!header) {
        checkError(reader.error());
        check(reader.lineNumber() >= 0);
        return 0;
    }
    checkHeader(*header);
    std::string line;
    int last = reader.lineNumber();
    while (reader.next(line)) {
        check(reader.lineNumber() == last + 1);
        last = reader.lineNumber();
        check(line.size() <= ReplayReader::kLongestLine);
        check(line.find('\n') == std::string::npos);
        const hh::ParsedLine parsed = hh::parseScriptLine(line);
        check(parsed.error.empty() || !parsed.command);
    }
    if (!reader.error().empty()) {
        checkError(reader.error());
        check(!reader.next(line));  // an error ends the reading
    }
    // A recording that ends in the middle of a line is the only one that is cut short.
    check(reader.cutShort() == (size > 0 && data[size - 1] != '\n' && reader.error().empty()));
    return 0;
}

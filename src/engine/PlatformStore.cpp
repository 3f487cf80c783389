/*
 * Keeps a key-value table as one text that host callbacks read and write. Opening parses that text
 * strictly: one malformed line rejects the whole, which is then kept aside before an empty table
 * takes its place. Each commit merges the staged values into the committed ones and writes
 * everything again. Where the old text could be neither read nor kept aside, the store is marked
 * as not persistent and commits skip the write, so the old text stays.
 */
#include "engine/PlatformStore.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Log.hpp"

namespace hh {

namespace {

constexpr std::string_view kHeader = "hidden-home store 1";

struct Parsed {
    KeyValueStore::Values values;
    std::vector<std::string> tooLarge;  ///< "key=value" of the values beyond 32 bits
};

/// The table in `text`, or nothing when it is not a store's text.
std::optional<Parsed> parse(std::string_view text) {
    Parsed parsed;
    // No text means nothing was saved yet: an empty table, not a damaged one.
    if (text.empty()) {
        return parsed;
    }
    bool first = true;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            return std::nullopt;  // every line ends: a text cut short is not read
        }
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        if (first) {
            if (line != kHeader) {
                return std::nullopt;
            }
            first = false;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            return std::nullopt;
        }
        const std::string_view digits = line.substr(equals + 1);
        long long value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars consumes every digit even when the number overflows long long, so
        // 99999999999999999999 lands here, while 3000000000 parses and is caught by the range test
        // below. Both are set aside as too large; neither makes the text unreadable.
        if (error == std::errc::result_out_of_range && end == digits.data() + digits.size()) {
            parsed.tooLarge.emplace_back(line);
            continue;
        }
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
            return std::nullopt;
        }
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            parsed.tooLarge.emplace_back(line);
            continue;
        }
        parsed.values[std::string(line.substr(0, equals))] = static_cast<std::int32_t>(value);
    }
    if (first) {
        return std::nullopt;
    }
    return parsed;
}

// A '=' in a key would move the split, since parse cuts at the first one, and a newline would
// break the line in two; either could make the next open reject the whole table.
bool storable(std::string_view key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string_view::npos;
}

}  // namespace

std::string PlatformStore::text(const Values& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        out += key;
        out += '=';
        out += std::to_string(value);
        out += '\n';
    }
    return out;
}

std::unique_ptr<PlatformStore> PlatformStore::open(Storage storage, Log& log) {
    std::string text;
    if (!storage.read || !storage.read(text)) {
        log.write("store: the browser's storage cannot be read; progress is kept for this run only");
        return std::unique_ptr<PlatformStore>(new PlatformStore(std::move(storage), log, {}, false));
    }
    std::optional<Parsed> parsed = parse(text);
    if (!parsed) {
        // The text is given up for an empty table only after a copy was kept, because the next
        // commit overwrites it.
        if (!storage.keepAside || !storage.keepAside(text)) {
            log.write(
                "store: the saved progress is not a store and cannot be kept aside; it is left as it "
                "is and progress is kept for this run only");
            return std::unique_ptr<PlatformStore>(new PlatformStore(std::move(storage), log, {}, false));
        }
        log.write("store: the saved progress is not a store; it was kept aside and the game starts afresh");
        parsed.emplace();
    }
    for (const std::string& line : parsed->tooLarge) {
        log.write("store: " + line + " does not fit 32 bits; it reads 0");
    }
    return std::unique_ptr<PlatformStore>(
        new PlatformStore(std::move(storage), log, std::move(parsed->values), true));
}

PlatformStore::PlatformStore(Storage storage, Log& log, Values saved, bool persistent)
    : KeyValueStore(std::move(saved)), storage_(std::move(storage)), log_(log), persistent_(persistent) {}

bool PlatformStore::commit(const Values& staged) {
    // All keys are checked before anything is written, and also for a store in memory, so a bad
    // key fails the commit whole.
    for (const auto& entry : staged) {
        if (!storable(entry.first)) {
            log_.write("store: the key '" + entry.first + "' cannot be saved; nothing of this commit was");
            return false;
        }
    }
    if (!persistent_) {
        return true;
    }
    Values next = committed();  // each write carries the whole table
    for (const auto& [key, value] : staged) {
        next[key] = value;
    }
    const bool written = storage_.write && storage_.write(text(next));
    // Logs only when the outcome changes: failed, failed, written gives two lines, one for the
    // first failure and one for the recovery.
    if (!written && !failing_) {
        log_.write(
            "store: the browser's storage cannot be written; progress is kept in memory until a "
            "write succeeds");
    } else if (written && failing_) {
        log_.write("store: the browser's storage is written again");
    }
    failing_ = !written;
    return written;
}

}  // namespace hh

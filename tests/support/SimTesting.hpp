// A simulator for the tests: on a seeded store, and the queries on its dump that the screens' and
// the level's tests read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/MemoryStore.hpp"
#include "sim/Simulator.hpp"

namespace hh::test {

using Values = std::map<std::string, std::int32_t>;

/// Options for a simulator whose store is a MemoryStore already holding `values` on "disk".
/// `keep` receives the store (owned by the engine) so a test can make its commits fail.
inline sim::SimOptions seededStore(Values values, MemoryStore** keep = nullptr, Size window = {1024, 768}) {
    sim::SimOptions options;
    options.window = window;
    options.makeStore = [values = std::move(values), keep](Log& log) {
        auto store = std::make_unique<MemoryStore>(&log);
        for (const auto& [key, value] : values) {
            store->setInteger(key, value);
        }
        EXPECT_TRUE(store->flush());
        if (keep) {
            *keep = store.get();
        }
        return store;
    };
    return options;
}

/// The nodes of the dump whose string field `field` is `value`, bottom to top.
inline std::vector<nlohmann::json> nodesWith(const nlohmann::json& dump, const char* field,
                                             std::string_view value) {
    std::vector<nlohmann::json> found;
    for (const auto& node : dump["nodes"]) {
        if (node[field].is_string() && node[field].get<std::string>() == value) {
            found.push_back(node);
        }
    }
    return found;
}

/// The nodes of the dump that show `image` (a picture or a ".plist" file), bottom to top.
inline std::vector<nlohmann::json> nodesShowing(const nlohmann::json& dump, std::string_view image) {
    return nodesWith(dump, "image", image);
}

/// The one node of the dump that shows `image` (a null json, and a failure, when it is not one).
inline nlohmann::json nodeShowing(const nlohmann::json& dump, std::string_view image) {
    const auto found = nodesShowing(dump, image);
    EXPECT_EQ(found.size(), 1u) << image;
    return found.empty() ? nlohmann::json() : found.front();
}

/// The labels of the dump that read `text`, bottom to top.
inline std::vector<nlohmann::json> labelsReading(const nlohmann::json& dump, std::string_view text) {
    return nodesWith(dump, "text", text);
}

/// The dump's name of the running screen: its class, or "Level N".
inline std::string screenOf(const sim::Simulator& sim) {
    return sim::screenName(sim.screen());
}

}  // namespace hh::test

// The checks the demo pack in assets/ is known to fail (tests/check-pack/demo-pack-faults.txt), so
// that the checker's tests on assets/ tell a known fault from a new one.
#pragma once

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tools/check-pack/PackChecker.hpp"

namespace hh::checkpack {

/// "level 4 at 1024x768 | every drawn pixel finds its object | object 6": what a failing row is
/// about, without its number or its figures.
inline std::string faultKey(const std::string& subject, const std::string& check, const std::string& result) {
    std::smatch what;
    const std::regex about(R"(^(?:FAIL )?#\d+ (\w+ \d+))");
    return subject + " | " + check + " | " +
           (std::regex_search(result, what, about) ? what[1].str() : result);
}

inline std::string faultKey(const Row& row) {
    return faultKey(row.subject, row.check, row.result);
}

/// The listed faults, sorted (a check can fail twice for one object).
inline std::vector<std::string> knownDemoPackFaults() {
    std::ifstream in(std::string(HH_SOURCE_DIR) + "/tests/check-pack/demo-pack-faults.txt");
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            keys.push_back(line);
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

/// `keys` less one of each of `known`: the faults that are not listed.
inline std::vector<std::string> unlisted(std::vector<std::string> keys,
                                         const std::vector<std::string>& known) {
    for (const std::string& k : known) {
        const auto it = std::find(keys.begin(), keys.end(), k);
        if (it != keys.end()) {
            keys.erase(it);
        }
    }
    return keys;
}

}  // namespace hh::checkpack

/*
 * Holds the identifier in a function-local static, created from the default on first use.
 */
#include "shell/Settings.hpp"

namespace hh {

namespace {
std::string& adUnit() {
    static std::string id = kDefaultAdUnitId;
    return id;
}
}  // namespace

const std::string& adUnitId() {
    return adUnit();
}

void setAdUnitId(std::string id) {
    adUnit() = std::move(id);
}

}  // namespace hh

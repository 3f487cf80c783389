// The five house items as data: price, and the picture, buy button and caption with their design
// points. Item n is saved under keys::itemKey(n).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Geometry.hpp"

namespace hh {

/// One house item: its price, and the picture, buy button and caption with their design points.
struct HouseItem {
    std::int32_t price;
    std::string_view picture;
    Vec2 pictureAt;
    std::string_view buyButton;
    Vec2 buyButtonAt;
    std::string_view caption;
    Vec2 captionAt;
    int captionZ;
};

inline constexpr int kHouseItems = 5;

/// The five house items, item 1 first.
const std::array<HouseItem, kHouseItems>& houseItems();

}  // namespace hh

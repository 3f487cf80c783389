// The five house items as data: price, saved key, and the picture, buy button and caption with
// their design points.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Geometry.hpp"

namespace hh {

/// One house item: its price, its saved key, and the picture, buy button and caption with their
/// design points.
struct HouseItem {
    std::int32_t price;
    std::string_view key;  ///< "item1" ... "item5"; 1000 there means bought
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

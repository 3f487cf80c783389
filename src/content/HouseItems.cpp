/*
 * Holds the house items in one constant table that callers read by reference, in item order from
 * index 0: item 3, priced 500, is at index 2.
 */
#include "content/HouseItems.hpp"

namespace hh {

namespace {

// clang-format off
const std::array<HouseItem, kHouseItems> kItems{{
    {650, "Image-1.png", {782.591492f, 637.487f},    "Level-1.png", {573, 600}, "Level-1_Text.png", {573, 515}, 0},
    {700, "Image-2.png", {847.442688f, 424.856232f}, "Level-2.png", {789, 404}, "Level-2_Text.png", {789, 323}, 1},
    {500, "Image-3.png", {610.89801f, 215.224823f},  "Level-3.png", {397, 349}, "Level-3_Text.png", {397, 262}, 0},
    {600, "Image-4.png", {305.286896f, 491.734009f}, "Level-4.png", {167, 508}, "Level-4_Text.png", {168, 418}, 0},
    {550, "Image-5.png", {363.328674f, 224.222931f}, "Level-5.png", {186, 204}, "Level-5_Text.png", {187, 118}, 0},
}};
// clang-format on

}  // namespace

// The table has static storage, so the reference and the names in it stay valid after the call.
const std::array<HouseItem, kHouseItems>& houseItems() {
    return kItems;
}

}  // namespace hh

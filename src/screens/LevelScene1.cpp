/*
 * Runs the house screen, where MONEY is exchanged for house items. init() creates the nodes from
 * the houseItems() table, then reads the saved item values and reveals what is already owned. A
 * tap on a buy button leads either to buy(), which saves first and changes MONEY and the nodes
 * afterwards, or to popup() when the coins fall short. Captions, pictures and buy buttons sit in
 * parallel arrays, which index() addresses by item numbers that start at 1.
 */
#include "screens/LevelScene1.hpp"

#include <string>
#include <utility>

#include "content/GameFiles.hpp"
#include "engine/Engine.hpp"
#include "engine/Format.hpp"
#include "shell/Moves.hpp"
#include "shell/ScreenLayout.hpp"
#include "state/Globals.hpp"
#include "state/SavedKeys.hpp"
#include "state/Sound.hpp"

namespace hh {

namespace {

/// The three nodes of an item, as the house is built from back to front.
enum class Part { Caption, Picture, BuyButton };

/// The order in which the item nodes are added: the art was laid out to overlap this way.
constexpr std::array<std::pair<Part, int>, 3 * kHouseItems> kBuildOrder{{
    {Part::Caption, 1},
    {Part::Picture, 1},
    {Part::BuyButton, 1},
    {Part::Caption, 2},
    {Part::Picture, 2},
    {Part::BuyButton, 2},
    {Part::Picture, 3},
    {Part::Caption, 3},
    {Part::Picture, 4},
    {Part::BuyButton, 3},
    {Part::BuyButton, 4},
    {Part::Caption, 4},
    {Part::Picture, 5},
    {Part::BuyButton, 5},
    {Part::Caption, 5},
}};

}  // namespace

std::unique_ptr<Scene> LevelScene1::scene() {
    return sceneWith(create());
}

bool LevelScene1::init() {
    if (!Layer::init()) {
        return false;
    }
    itemValues_.fill(0);
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    readScreenMetrics();

    background_ = addSprite(files::kHouseBackground, centre());
    addEmitter(files::kSparkles, 50, design(layout::kHouseSparklesCentre));
    backButton_ = addSprite(files::kBackButton, design(layout::kHouseBackButtonCentre));
    // The table drives the order, not the item number: picture 4, for example, goes in before buy
    // button 3. Its 15 entries name each part of each item once, so every slot of the three arrays
    // holds a sprite when the loop ends, as the loops below and the tap tests require.
    for (const auto& [part, item] : kBuildOrder) {
        const HouseItem& row = houseItems()[index(item)];
        switch (part) {
            case Part::Caption:
                captions_[index(item)] =
                    addSprite(row.caption, design(row.captionAt.x, row.captionAt.y), row.captionZ);
                break;
            case Part::Picture:
                pictures_[index(item)] = addSprite(row.picture, design(row.pictureAt.x, row.pictureAt.y));
                break;
            case Part::BuyButton:
                buyButtons_[index(item)] =
                    addSprite(row.buyButton, design(row.buyButtonAt.x, row.buyButtonAt.y));
                break;
        }
    }
    earnButton_ = addSprite(files::kEarnButton, design(layout::kEarnButtonCentre));
    coinBoard_ = addSprite(files::kCoinBoard, design(layout::kCoinBoardCentre));
    coinLabel_ = addLabel("0", 30, design(layout::kHouseCoinLabelCentre));
    coinLabel_->setColor({255, 255, 255});
    coinLabel_->setFontSize(40);

    // Scale 0 hides each picture until its item proves to be bought, here or in showBought().
    for (Sprite* picture : pictures_) {
        picture->setScale(0.0f);
    }
    coinLabel_->setString(format("%d", MONEY));
    scheduleOnce(
        "money_animatin", [this] { money_animatin(); }, 1.0);

    for (int item = 1; item <= kHouseItems; ++item) {
        itemValues_[index(item)] = savedInteger(keys::itemKey(item));
    }
    for (int item = 1; item <= kHouseItems; ++item) {
        // Only a saved value equal to kDone counts as bought; anything else leaves the item on
        // sale. These items need no boughtThisVisit_ flag, since their buy button has shrunk to
        // nothing.
        if (itemValues_[index(item)] == kDone) {
            pictures_[index(item)]->setScale(1.0f);  // its own size, not the design scale
            buyButtons_[index(item)]->setScale(0.0f);
            captions_[index(item)]->setScale(0.0f);
        }
    }
    return true;
}

void LevelScene1::money_animatin() {
    // Ten blinks in two seconds, so five a second.
    earnButton_->runAction(Blink::create(2.0f, 10));
}

// --- taps ------------------------------------------------------------------------------------------

void LevelScene1::onTouchesBegan(const TouchSet& touches) {
    takeTouch(touches);
    // Each button on its own, in this order.
    if (hits(backButton_)) {
        click_sound();
        pulse(*backButton_);
        moveTo(ScreenId::MainMenu, kFade);
    }
    if (hits(earnButton_)) {
        click_sound();
        pulse(*earnButton_);
        moveTo(ScreenId::LevelMap, kFade);
    }
    for (int item = 1; item <= kHouseItems; ++item) {
        if (boughtThisVisit_[index(item)] || !hits(buyButtons_[index(item)])) {
            continue;
        }
        click_sound();
        pulse(*buyButtons_[index(item)]);
        // A balance equal to the price is enough: 100 coins buy an item priced at 100 and leave 0.
        // MONEY is read again for each item, so when one touch hits two buttons, the second is
        // judged by what the first purchase left.
        if (MONEY >= houseItems()[index(item)].price) {
            buy(item);
        } else {
            popup();
        }
    }
}

// Checks neither the price nor the flag; onTouchesBegan() has tested both before it calls.
void LevelScene1::buy(int item) {
    const HouseItem& row = houseItems()[index(item)];
    // The new balance stays in a local until the save succeeds, so the early return below leaves
    // MONEY, the label and the item's nodes untouched.
    const std::int32_t balance = MONEY - row.price;
    const std::string key = keys::itemKey(item);
    if (!saveIntegers({{keys::kMoney, balance}, {key, kDone}})) {
        Engine::current().log().debug("item %d not bought: the purchase could not be saved, %d coins kept",
                                      item, MONEY);
        return;
    }
    MONEY = balance;
    showBought(item);
    coinLabel_->setString(format("%d", MONEY));
}

void LevelScene1::showBought(int item) {
    pictures_[index(item)]->setScale(1.0f);
    captions_[index(item)]->setScale(0.0f);
    // It keeps its place and size until the screen is left; the flag makes later taps miss it.
    buyButtons_[index(item)]->setOpacity(0);
    // This flag alone records the purchase in memory: itemValues_ keeps what init() loaded, and
    // kDone is read back from the store when the screen is next built.
    boughtThisVisit_[index(item)] = true;
}

void LevelScene1::click_sound() {
    playClick();
}

// --- the coins popup -------------------------------------------------------------------------------

void LevelScene1::popup() {
    auto close = button(files::kEarnSkip, layout::kEarnSkipButtonCentre, [this] { skip(); });
    // Must precede the std::move below, which empties close.
    popupButton_ = close.get();
    popup_ = openPopup(files::kEarnBox, layout::kEarnBoxCentre, buttons(std::move(close)));
}

void LevelScene1::skip() {
    closePopup({popup_.backdrop, popup_.box, popup_.menu});
}

void LevelScene1::onBackKey() {
    moveTo(ScreenId::MainMenu, kAtOnce);
}

}  // namespace hh

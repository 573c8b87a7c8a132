#pragma once
// What answers the player's actions on screen without changing the game:
// every change of money rises as "+6075 VELK$" or "−1500 VELK$" from where the
// controller says it happened, collected coins fly to the money counter, a
// purchase refused for money makes the counter blink, and a few displays follow
// the controller's state (the experience numbers, the chosen lot size, the
// machine being carried, the MES modules whose events have struck).
#include "controller/FaktoryManager.h"
#include "view/World.h"

#include <array>
#include <string>
#include <vector>

namespace akk {

class MoneyFeedback : public MoneyWatcher {
public:
    FaktoryManager* fm = nullptr;
    Node* layer = nullptr;        // above every panel; nothing in it takes taps
    Node* moneyCounter = nullptr; // where coins fly, and where money rises that no tap caused
    Node* hall = nullptr;         // the zoomable hall: its machines and tiles are no buttons to keep clear

    // What the controller tells, shown at the next update: the changes of one
    // frame rise as one amount, from the place of the first that has one.
    void MoneyChanged(std::int32_t change, const Node* at) override;
    void MoneyRefused(std::int32_t price, std::int64_t missing) override;
    void CoinsCollected(const std::vector<GameObject>& coins) override;
    void MoneyStartedOver() override;

    void Update(float dt) override;

    // "+6075 VELK$", "−1500 VELK$" (a real minus sign).
    static std::string AmountText(std::int32_t change);
    // A text that shows a figure (an amount, a stock, a price): mostly digits.
    static bool IsFigure(const std::string& text);

    static constexpr float kRiseSeconds = 1.2f;
    static constexpr float kRiseDistance = 90;
    static constexpr float kFlightSeconds = 0.6f;
    // A purchase refused for money: the money counter blinks in the loss
    // colour this long.
    static constexpr float kFlashSeconds = 0.9f;
    bool flashing() const { return flashLeft_ > 0; }
    // The blinking copy of the money counter, above every panel and message
    // (made with the first refusal).
    TextLabel* moneyFlash() const { return flashText_; }

    // What is on its way now, for the tests.
    struct Moving {
        GameObject node;
        Vector3 from, to;
        float age = 0, duration = 0;
    };
    const std::vector<Moving>& risingTexts() const { return rising_; }
    const std::vector<Moving>& flyingCoins() const { return flying_; }

private:
    void rise(std::int32_t change, Vector3 at);
    std::vector<World::Box> figures() const;
    std::vector<World::Box> buttons() const;
    Vector3 clearPlace(Vector3 at, Vec2 size) const;
    void fly(Vector3 from);
    static bool advance(std::vector<Moving>& items, float dt, bool fade);

    void flash(float dt);

    // Told since the last update: the money's change, where it happened (if
    // a change had a place), the coins collected with where they stood, and
    // whether a purchase was refused.
    std::int32_t change_ = 0;
    bool placed_ = false;
    Vector3 at_;
    std::vector<Vector3> collected_;
    bool refused_ = false;
    float flashLeft_ = 0;
    TextLabel* flashText_ = nullptr;
    std::vector<Moving> rising_;
    std::vector<Moving> flying_;
};

// Displays that follow the controller: each is written only when what it
// shows has changed.
class FeedbackDisplays : public Component {
public:
    FaktoryManager* fm = nullptr;
    TextLabel* experienceText = nullptr; // "740 / 4000" beside the level bar
    Slider* lotSlider = nullptr;         // the store's lot size
    std::vector<Image*> lotButtons;      // one per lot size; the chosen one is lit
    Color lotColor, lotChosenColor;
    std::array<PanelGroup*, 5> mesStruck{}; // "already struck" mark per module
    std::array<GameObject, 3> cardMarks{};  // outline of each machine card in build mode
    std::array<TextLabel*, 4> stockTexts{}; // stock of the four materials in the top bar

    void Update(float dt) override;

    static std::string ExperienceText(std::int32_t current, std::int32_t needed);
    // A module's events are those of the level after its unlock level, so
    // module m prevents the events of level m + 1.
    static bool EventsStruck(const FaktoryManager& fm, std::int32_t module);

private:
    void markCarried();
    std::string experience_;
    float lot_ = -1;
    GameObject marked_;
    std::int32_t markedCard_ = -2;
};

struct FactorySceneParts;
// The feedback layer over the whole scene and its two components, tied to the
// objects the other scene parts built. Runs last.
void BuildFeedback(World& world, FaktoryManager& fm, FactorySceneParts& parts);

// The marker a carried floor image shows (its child named so, hidden otherwise).
inline constexpr const char* kCarriedMarkerName = "CarriedMarker";

} // namespace akk

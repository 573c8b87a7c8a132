#pragma once
// What answers the player's actions on screen without changing the game:
// every change of money rises as "+6075 VELK$" or "−1500 VELK$" from where it
// happened, collected coins fly to the money counter, and a few displays follow
// the controller's state (the experience numbers, the chosen lot size, the
// machine being carried, the MES modules whose events have struck).
#include "core/FaktoryManager.h"
#include "view/World.h"

#include <array>
#include <string>
#include <vector>

namespace akk {

class MoneyFeedback : public Component {
public:
    FaktoryManager* fm = nullptr;
    Node* layer = nullptr;        // above every panel; nothing in it takes taps
    Node* moneyCounter = nullptr; // where coins fly, and where money rises that no tap caused
    Node* hall = nullptr;         // the zoomable hall: its machines and tiles are no buttons to keep clear

    // The money that changes in this frame changed at this object (the button
    // tapped, the coin, the machine). Without one it rises at the counter.
    void From(const Node& source);
    // Every button of a built scene notes itself as the place of the money it changes.
    void WatchButtons(World& world);

    void Start() override;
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
    void noteShownCoins();
    static bool advance(std::vector<Moving>& items, float dt, bool fade);

    void flash(float dt);

    std::int32_t lastMoney_ = 0;
    std::int32_t lastResets_ = 0;
    std::int32_t lastRefusals_ = 0;
    float flashLeft_ = 0;
    TextLabel* flashText_ = nullptr;
    bool haveSource_ = false;
    Vector3 source_;
    // The floor image carried at the last update: buying or selling it back
    // happens where it was.
    bool wasCarrying_ = false;
    Vector3 carriedAt_;
    // Coins on screen at the end of the last update, with where they stood.
    struct ShownCoin {
        GameObject coin;
        Vector3 at;
    };
    std::vector<ShownCoin> shownCoins_;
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

// Notes an object as the place of this frame's change of money (templates
// whose copies are made after the scene is built call this from their buttons).
void NoteMoneySource(const Node& source);

struct FactorySceneParts;
// The feedback layer over the whole scene and its two components, tied to the
// objects the other scene parts built. Runs last.
void BuildFeedback(World& world, FaktoryManager& fm, FactorySceneParts& parts);

// The marker a carried floor image shows (its child named so, hidden otherwise).
inline constexpr const char* kCarriedMarkerName = "CarriedMarker";

} // namespace akk

#include "contracts/AuftragZeitElem.h"
#include "core/GameTexts.h"
#include "scene/ContractScenes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace akk {

namespace {

using namespace scenekit;

constexpr Vec2 kEntrySize{1400, 110};

// One running contract: its description on the left, its progress on the right.
Template timeElemTemplate() {
    return Template{"AuftragZeitElem", [](Node& n) {
                        World& w = n.world();
                        n.rect.sizeDelta = kEntrySize;
                        Paint(n, {0.93f, 0.94f, 0.95f, 1}, "entry", 18).raycastTarget = false;
                        AuftragZeitElem& elem = n.AddComponent<AuftragZeitElem>();
                        elem._AuftragsBeschreibungsText =
                            &Label(w, "AuftragsBeschreibungsText", &n, "", 34, {0, 0.5f}, {900, 80}, {40, 0},
                                   TextAlign::Left);
                        elem._AuftragsProzentText = &Label(w, "AuftragsProzentText", &n, "0 %", 40, {1, 0.5f},
                                                           {240, 80}, {-40, 0}, TextAlign::Right);
                        elem._AuftragsProzentText->bold = true;
                    }};
}

} // namespace

void RunningContractsPager::Turn(int pages) {
    first += pages * kRows;
    Apply();
}

void RunningContractsPager::Apply() {
    if (!list)
        return;
    std::vector<Node*> entries;
    for (const auto& child : list->children())
        if (!child->destroyed())
            entries.push_back(child.get());
    const int n = static_cast<int>(entries.size());
    const int lastPage = n > 0 ? (n - 1) / kRows * kRows : 0;
    first = std::clamp(first - first % kRows, 0, lastPage);
    for (int i = 0; i < n; ++i)
        entries[static_cast<std::size_t>(i)]->SetActive(i >= first && i < first + kRows);
    if (controls)
        controls->SetActive(n > kRows);
    if (where)
        where->text = std::to_string(first + 1) + texts::kRunningPage[0] +
                      std::to_string(std::min(n, first + kRows)) + texts::kRunningPage[1] + std::to_string(n);
    if (previous)
        previous->interactable = first > 0;
    if (next)
        next->interactable = first + kRows < n;
}

namespace {

// The running-contracts panel: the list of running contracts, paged when
// they are more than it holds, and the navigation button that opens it.
void BuildRunningContractsPanel(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    PanelGroup& panel = CardPanel(w, "ActiveContractPanel", parts.panels, texts::kRunningTitle);
    fm._ActiveContractPanel = &panel;
    Node& card = CardOf(panel);
    CloseButton(w, card).AddListener([&fm] { fm.DeaktivateTimePanel(); });
    Node& inner = Box(w, "ActiveContractPanelTransform", &card, {0.5f, 1}, {kEntrySize.x, 600}, {0, -130});
    LayoutGroup& list = inner.AddComponent<LayoutGroup>();
    list.direction = LayoutGroup::Direction::Vertical;
    list.spacing = 14;
    fm._ActiveContractPanelTransform = inner.handle();
    RunningContractsPager& pager = inner.AddComponent<RunningContractsPager>();
    pager.list = &inner;
    Node& controls = Box(w, "Pages", &card, {0.5f, 0}, {900, 100}, {0, 24});
    pager.controls = &controls;
    pager.previous = &MakeButton(w, "PreviousPage", &controls, "▲", {0, 0.5f}, {200, 96});
    pager.next = &MakeButton(w, "NextPage", &controls, "▼", {1, 0.5f}, {200, 96});
    pager.where = &Label(w, "PageText", &controls, "", 34, {0.5f, 0.5f}, {400, 80});
    pager.previous->AddListener([&pager] { pager.Turn(-1); });
    pager.next->AddListener([&pager] { pager.Turn(1); });
    controls.SetActive(false);
    fm._ContractTimeElemTemplate = timeElemTemplate();
    if (parts.navRunningContracts)
        parts.navRunningContracts->AddListener([&fm] { fm.ActivateTimePanel(); });
}

// Remaining time of the oldest running contract, beside the contract count:
// either about in minutes or exact; the average one shows by default.
void BuildContractTimer(World& w, FaktoryManager& fm, Node& bar) {
    // The exact display waits switched off, its group ready to be seen:
    // buying Order Management switches the object on and nothing else.
    Node& exact = Box(w, "ContractTimer", &bar, {0, 0.5f}, {190, 90}, {890, 0});
    fm._TimerCG = &exact.AddComponent<PanelGroup>();
    fm._TimerCG->Show();
    exact.SetActive(false);
    fm._ContractTimerText = &Label(w, "ContractTimerText", &exact, "", 36, {0, 0.5f}, {190, 90});
    fm._ContractTimerText->color = kPalette.textLight;
    Node& average = Box(w, "ContractAverageTimer", &bar, {0, 0.5f}, {190, 90}, {890, 0});
    fm._ContractAverageTimer = average.handle();
    fm._ContractAverageTimerText =
        &Label(w, "ContractAverageTimerText", &average, "", 36, {0, 0.5f}, {190, 90});
    fm._ContractAverageTimerText->color = kPalette.textLight;
    // Child 1 only holds the place before the note (a painted line there
    // showed as a stray stroke while no estimate is written); child 2, a
    // note that the time is an estimate, stays off until a module names
    // the exact time.
    Box(w, "Spacer", &average, {0, 0}, {120, 4}, {0, 12});
    Label(w, "EstimateNote", &average, texts::kRunningEstimated, 20, {0, 0}, {200, 24}, {0, -14},
          TextAlign::Left)
        .node()
        .SetActive(false);
}

// The detail view's accept button accepts the contract it shows.
void BindAcceptButton(FaktoryManager& fm) {
    if (fm._AuftragsDetailPanel)
        if (Node* accept = CardOf(*fm._AuftragsDetailPanel).Find("AcceptButton"))
            if (auto* b = accept->GetComponent<Button>())
                b->AddListener([&fm] { fm.AcceptContract(); });
}

// The level-up panel is put away with its button.
void BuildLevelUpContinueButton(World& w, FaktoryManager& fm) {
    if (!fm._LevelAufstiegPanel)
        return;
    // Under the level on the left, clear of the module's "kaufen" on the right.
    Button& ok = MakeButton(w, "LevelAufstiegButton", &CardOf(*fm._LevelAufstiegPanel),
                            texts::kLevelUpContinue, {0.5f, 0}, {260, 96}, {-260, 40}, kPalette.accent);
    ok.AddListener([&fm] { fm.DeaktivateLevelAufstiegPanel(); });
}

} // namespace

void BuildRunningContracts(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    // The level-up card's button comes after the MES panel's buy button on the same card.
    BuildRunningContractsPanel(w, fm, parts);
    if (parts.topBar)
        BuildContractTimer(w, fm, *parts.topBar);
    BindAcceptButton(fm);
    BuildLevelUpContinueButton(w, fm);
}

} // namespace akk

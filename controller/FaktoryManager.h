#pragma once
// The one controller of the factory scene. It holds every piece of game state
// as a field; the operations of the floor, contracts, events, economy
// and tutorial folders are further member functions of this class, each in
// its own folder's source files.
#include "controller/Mirrored.h"
#include "controller/MoneyWatcher.h"
#include "core/Balance.h"
#include "core/Dictionary.h"
#include "core/Enums.h"
#include "core/List.h"
#include "core/Position.h"
#include "records/Aufgabe.h"
#include "records/MaschineInfo.h"
#include "view/Components.h"
#include "view/Object.h"
#include "view/Routine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace akk {

class MaschineInfoSheet;
class ProduktSheet;
class AufgabenManager;
class SaverInformation;
class PlayerInfo;
class SoundManager;
class SetVolume;
class AuftragElem;
class AuftragZeitElem;
class RunningContractInfo;
class ActivMachineInfo;
class MachineFactoryPanelInfo;
using RunningContractInfoPtr = std::shared_ptr<RunningContractInfo>;
using ActivMachineInfoPtr = std::shared_ptr<ActivMachineInfo>;
using MachineFactoryPanelInfoPtr = std::shared_ptr<MachineFactoryPanelInfo>;

class FaktoryManager : public Component {
public:
    FaktoryManager* Instance() { return this; }

    // ---------------------------------------------------------------------
    // Companion references (found once at start-up)
    // ---------------------------------------------------------------------
    MaschineInfoSheet* MISInstance = nullptr;
    ProduktSheet* PSInstance = nullptr;
    AufgabenManager* AMInstance = nullptr;
    SaverInformation* SIInstance = nullptr;
    SoundManager* SMInstance = nullptr;
    SetVolume* SETVInstance = nullptr;
    // The values below declared Mirrored, which reach the live record in
    // SIInstance's holder as they change.
    SavedValues savedValues{SIInstance};

    // ---------------------------------------------------------------------
    // Scene configuration: factory floor and machines
    // ---------------------------------------------------------------------
    List<Template> _MaschineTemplates; // overview machine per Maschine value
    PanelGroup* _FactoryOverviewBackground = nullptr;
    PanelGroup* _FactoryFloorCG = nullptr; // the 240 tiles live under its object
    PanelGroup* _MaschineSelectionPanel = nullptr;
    Template _FactoryTileTemplate;
    List<Template> _MaschineObjectList; // floor image per Maschine value; its length is the type count
    Color _HighlightedColor;
    Color _NotBuildableColor;
    Image* _SwapButtonImage = nullptr;
    std::string _MaschineBuildSprite;
    std::string _FactorySprite;
    List<std::int32_t> _MaschineCosts;
    List<GameObject> _X1OverviewMaschineImages;
    List<GameObject> _X2OverviewMaschineImages;
    List<GameObject> _X3OverviewMaschineImages;
    List<GameObject> _X4OverviewMaschineImages;
    TextLabel* _WorkerAmountText = nullptr;

    // ---------------------------------------------------------------------
    // Scene configuration: money, level and experience
    // ---------------------------------------------------------------------
    std::int32_t _StartingMoneyAmount = 0;
    TextLabel* _MoneyText = nullptr;
    TextLabel* ActiveContracttext = nullptr;
    TextLabel* _LevelText = nullptr;
    TextLabel* _LevelTextBig = nullptr;
    TextLabel* _OptionsMenuLevelText = nullptr;
    TextLabel* _LevelAufstiegText = nullptr;
    PanelGroup* _LevelAufstiegStar = nullptr;
    PanelGroup* _LevelAufstiegPanel = nullptr;
    TextLabel* _LevelAufstiegElemText = nullptr;
    Image* _LevelAufstiegImage = nullptr;
    List<std::string> _AufstiegSprites;
    Slider* _LevelPointsSlider = nullptr;
    TextLabel* _PointsSliderLeftText = nullptr;
    TextLabel* _PointsSliderRightText = nullptr;
    GameObject LevelStar;

    // ---------------------------------------------------------------------
    // Scene configuration: contract board, detail view and running contracts
    // ---------------------------------------------------------------------
    PanelGroup* _AuftragsÜbersichtPanel = nullptr;
    GameObject _AuftragsInnerPanel;
    Template _AuftragsTemplate;
    PanelGroup* _AuftragsDetailPanel = nullptr;
    TextLabel* _ADPAusführungsZeitText = nullptr;
    TextLabel* _ADPEinkommenText = nullptr;
    TextLabel* _ADPBeschreibungsText = nullptr;
    TextLabel* _ADPLithiumText = nullptr;
    TextLabel* _ADPGraphitText = nullptr;
    TextLabel* _ADPAluminiumText = nullptr;
    TextLabel* _ADPKunstoffText = nullptr;
    TextLabel* _ADPMitarbeiterText = nullptr;
    TextLabel* _ADPExperienceText = nullptr;
    List<TextLabel*> _NeededMachinenAmountTexts; // per machine type
    PanelGroup* _ContractAcceptArrow = nullptr;
    PanelGroup* _ActiveContractPanel = nullptr;
    GameObject _ActiveContractPanelTransform;
    Template _ContractTimeElemTemplate;
    PanelGroup* _TimeArrowCG = nullptr;
    TextLabel* _ContractTimerText = nullptr;
    PanelGroup* _TimerCG = nullptr;
    GameObject _ContractAverageTimer;
    TextLabel* _ContractAverageTimerText = nullptr;

    // ---------------------------------------------------------------------
    // Scene configuration: workforce and upgrades
    // ---------------------------------------------------------------------
    PanelGroup* _UpgradePanel = nullptr;
    Button* _Worker1ActivatedButton = nullptr;
    Button* _Worker2ActivatedButton = nullptr;
    PanelGroup* _WorkersPanelCG = nullptr;
    TextLabel* _WorkersTotalAmountTextAktuell = nullptr;
    TextLabel* _WorkersTotalAmountTextOffen = nullptr;
    TextLabel* _WorkersTotalAmountTextAktuellSlider = nullptr;
    TextLabel* _WorkersTotalAmountTextOffenSlider = nullptr;
    Slider* _WorkersSlider = nullptr;
    Button* _BuyWorkersButton = nullptr; // child 1: its label, child 2: decoration hidden at the maximum
    TextLabel* _IncreaseEfficiencyText = nullptr;
    TextLabel* _IncreaseAusschussText = nullptr;
    TextLabel* _IncreaseAccesabilityText = nullptr;
    GameObject _IncreaseEfficiencyButton; // a button with a text label among its children
    GameObject _IncreaseAusschussButton;
    GameObject _IncreaseAccesabilityButton;
    TextLabel* _UpgradeTitleText = nullptr; // the view's title: the machine's name and type
    // Below each technical upgrade's name its price and level, in the order
    // wear, performance, reliability, time of use.
    List<TextLabel*> _UpgradePriceTexts;

    // ---------------------------------------------------------------------
    // Scene configuration: MES modules and events
    // ---------------------------------------------------------------------
    PanelGroup* _MESPanelCG = nullptr;
    List<std::int32_t> _MESModulePrices; // per module index 0-4
    List<PanelGroup*> _MESLocks;
    List<PanelGroup*> _MESBuyButton;
    List<TextLabel*> _MESBuyButtonTexts;
    Color _BoughtColorMES;
    List<PanelGroup*> _BuyPanelElements; // three used
    List<PanelGroup*> _MachinePanels;    // three used
    PanelGroup* _RessourceInfoPanelCG = nullptr;
    GameObject buyMESOnLevelUpButton;
    PanelGroup* _DualChoicePanel = nullptr;

    // ---------------------------------------------------------------------
    // Scene configuration: store
    // ---------------------------------------------------------------------
    PanelGroup* _StorepanelCG = nullptr;
    List<TextLabel*> _ResourcesTexts; // indexed by Mat
    List<TextLabel*> _BuyingPricesTexts;
    List<TextLabel*> _BuyingCostTexts;

    // ---------------------------------------------------------------------
    // Scene configuration: message panels, tutorial, options and glossary
    // ---------------------------------------------------------------------
    PanelGroup* _NotifyPanel = nullptr;
    TextLabel* _NotifyPanelText = nullptr;
    PanelGroup* _ErrorPanel = nullptr;
    TextLabel* _ErrorPanelText = nullptr;
    // The message's two buttons: "OK" closes it; "Erneut versuchen" stands in
    // its place while the save is out of reach, and the message stays.
    Node* _ErrorOkButton = nullptr;
    Node* _ErrorRetryButton = nullptr;
    List<PanelGroup*> _ArrowsCGS;            // 0 board, 1 build mode, 2 store, 3 MES software
    List<PanelGroup*> _PurchaseWorkerArrows; // 0 workers button, 1 hire button
    PanelGroup* _OptionsPanelCG = nullptr;
    PanelGroup* _GlossarPanelCG = nullptr;
    // Web pages of the maker behind the three link buttons of the options panel.
    std::string _PrivacyPolicyAddress;
    std::string _ImprintAddress;
    std::string _HomepageAddress;

    // ---------------------------------------------------------------------
    // Runtime state: counters and values. A Mirrored value is saved: its
    // declaration names the record's field, every assignment writes it
    // through, and the restore and the progress reset take it over from the
    // declaration alone. setWithoutRecord marks the few changes the record
    // does not take at once.
    // ---------------------------------------------------------------------
    Mirrored<std::int32_t> _ArbeiterAnzahl{savedValues, &PlayerInfo::arbeiterAnzahl, 0};
    Mirrored<std::int32_t> _LevelIndex{savedValues, &PlayerInfo::levelIndex, 1};
    Mirrored<std::int32_t> _CurrentExperience{savedValues, &PlayerInfo::currentExperience, 0};
    Mirrored<std::int32_t> _CurrentNeededExperience{savedValues, &PlayerInfo::currentNeededExperience,
                                                    balance::kFirstLevelExperience};
    Mirrored<std::int32_t> _SliderExperienceLeft{savedValues, &PlayerInfo::_SliderExperienceLeft, 0};
    Mirrored<std::int32_t> _SliderExperienceRight{savedValues, &PlayerInfo::_SliderExperienceRight,
                                                  balance::kFirstLevelExperience};
    Mirrored<std::int32_t> _SliderExperiencePoints{savedValues, &PlayerInfo::_SliderExperiencePoints, 0};
    Mirrored<std::int32_t> _FinishedContracts{savedValues, &PlayerInfo::finishedContracts, 0};
    Mirrored<std::int32_t> _CurrentMoneyAmount{savedValues, &PlayerInfo::currentMoneyAmount, 0};
    Mirrored<std::int32_t> _ActiveContracts{savedValues, &PlayerInfo::activeContracts, 0};
    Mirrored<std::int32_t> _CurrentLithiumAmount{savedValues, &PlayerInfo::currentLithiumAmount, 0};
    Mirrored<std::int32_t> _CurrentGraphitAmount{savedValues, &PlayerInfo::currentGraphiteAmount, 0};
    Mirrored<std::int32_t> _CurrentAluminiumAmount{savedValues, &PlayerInfo::currentAluminiumAmount, 0};
    Mirrored<std::int32_t> _CurrentKunstoffAmount{savedValues, &PlayerInfo::currentKunstoffAmount, 0};
    Mirrored<std::int32_t> _CurrentNotifyIndex{savedValues, &PlayerInfo::_CurrentNotifyIndex, 0};
    Mirrored<std::int32_t> _LastSelectedMachineIndex{savedValues, &PlayerInfo::_LastSelectedMachineIndex, 0};
    std::int32_t _CurrentBuyingMultiplier = 5;
    std::int32_t _PreviousBuyingMultiplier = 1;
    std::int32_t _SelectedMaschineID = -1; // -1: no machine is being moved
    std::int32_t _ID_Count = 0;
    Mirrored<std::int32_t> _MoneyToCollect{savedValues, &PlayerInfo::_MoneyToCollect, 0};
    Mirrored<std::int32_t> _CurrentWorkersAmount{savedValues, &PlayerInfo::_CurrentWorkersAmount, 0};
    Mirrored<float> _CurrentEfficiency{savedValues, &PlayerInfo::_CurrentEfficiency, 60.0f};
    Mirrored<float> _CurrentAusschuss{savedValues, &PlayerInfo::_CurrentAusschuss, 7.0f};
    Mirrored<float> _CurrentAcessability{savedValues, &PlayerInfo::_CurrentAcessability, 70.0f};
    Mirrored<float> _TimeLeftUntilContractFinish{savedValues, &PlayerInfo::_TimeLeftUntilContractFinish,
                                                 0.0f};
    float _TimePassedSinceSave = 0;
    float _PreviousWorkerAmount = 0;
    PerformanceValues _LastMaschineUpgrades{60.0f, 7.0f, 70.0f};
    Color _BaseColorTiles{0, 0, 0, 0};
    Position _LastPosition{0, 0};

    // ---------------------------------------------------------------------
    // Runtime state: flags
    // ---------------------------------------------------------------------
    Mirrored<bool> _FirstTimerPanel{savedValues, &PlayerInfo::_FirstTimerPanel, true};
    Mirrored<bool> _FirstContract{savedValues, &PlayerInfo::_FirstContract, true};
    Mirrored<bool> _ContractTimerStoped{savedValues, &PlayerInfo::_ContractTimerStoped, false};
    // The game always starts outside build mode and with no panel open; a
    // saved build mode or open panel would make the toggle and the open
    // operations believe the opposite of what is shown (see _OpenPanel).
    Mirrored<bool> _MaschineBuildActive{savedValues, &PlayerInfo::_MaschineBuildActive, false,
                                        OnRestore::StartValue};
    Mirrored<bool> _PositionsBuildable{savedValues, &PlayerInfo::_PositionsBuildable, true};
    Mirrored<bool> _Worker1Activated{savedValues, &PlayerInfo::_Worker1Activated, false};
    Mirrored<bool> _Worker2Activated{savedValues, &PlayerInfo::_Worker2Activated, false};
    Mirrored<bool> _FirstMachinePurchase{savedValues, &PlayerInfo::_FirstMachinePurchase, false};
    Mirrored<bool> _FirstMaterialPurchase{savedValues, &PlayerInfo::_FirstMaterialPurchase, false};
    Mirrored<bool> _FirstMachineExplenation{savedValues, &PlayerInfo::_FirstMachineExplenation, false};
    Mirrored<bool> _ContractExplanationActivated{savedValues, &PlayerInfo::_ContractExplanationActivated,
                                                 false};
    Mirrored<bool> _SecondContractNoticeActive{savedValues, &PlayerInfo::_SecondContractNoticeActive, false};
    Mirrored<bool> _FirstContractAccepted{savedValues, &PlayerInfo::_FirstContractAccepted, false};
    Mirrored<bool> _FirstWorkerPurchase{savedValues, &PlayerInfo::_FirstWorkerPurchase, false};
    Mirrored<bool> _FirstMachineInfoDone{savedValues, &PlayerInfo::_FirstMachineInfoDone, false};
    Mirrored<bool> _NotifyContractPanelArrowActivated{savedValues,
                                                      &PlayerInfo::_NotifyContractPanelArrowActivated, false};
    // The progress reset's record keeps the file's arrow: the reset has always
    // left it out of what it carries over.
    Mirrored<bool> arrowForSmartFactoryActivated{savedValues, &PlayerInfo::arrowForSmartFactoryActivated,
                                                 false, OnRestore::Saved, OnReset::FileKeeps};
    Mirrored<bool> _FirstDetailsArrow{savedValues, &PlayerInfo::_FirstDetailsArrow, true};
    Mirrored<bool> _FirstContractFinished{savedValues, &PlayerInfo::_FirstContractFinished, false};
    Mirrored<bool> _FirstWarningOpen{savedValues, &PlayerInfo::_FirstWarningOpen, false};
    Mirrored<bool> _SecoundWarningOpen{savedValues, &PlayerInfo::_SecoundWarningOpen, false};
    Mirrored<bool> _ThirdWarningOpen{savedValues, &PlayerInfo::_ThirdWarningOpen, false};
    Mirrored<bool> _FourthWarningOpen{savedValues, &PlayerInfo::_FourthWarningOpen, false};
    Mirrored<bool> _FifthWarningOpen{savedValues, &PlayerInfo::_FifthWarningOpen, false};
    Mirrored<bool> _SixtWarningOpen{savedValues, &PlayerInfo::_SixtWarningOpen, false};
    Mirrored<bool> _ProductionPlaningBought{savedValues, &PlayerInfo::_ProductionPlaningBought, false};
    Mirrored<bool> _ContractAverageTimerActive{savedValues, &PlayerInfo::_ContractAverageTimerActive, true};
    Mirrored<bool> _ActivateDualpanelOnContinue{savedValues, &PlayerInfo::_ActivateDualpanelOnContinue,
                                                false};
    Mirrored<bool> _SelectionActiv{savedValues, &PlayerInfo::_SelectionActiv, false};
    Mirrored<bool> _WorkerNotificationgiven{savedValues, &PlayerInfo::_WorkerNotificationgiven, false};
    bool inEditMode = false;
    bool coinPressed = false;
    bool _shouldWaitForContractEreignis = false;
    bool justActivatedRechercheNotification = false;

    // ---------------------------------------------------------------------
    // Runtime state: selection and references
    // ---------------------------------------------------------------------
    AuftragElem* _FirstContractElem = nullptr;
    GameObject _SelectedMaschine;
    MaschineInfoPtr _SelectedMaschineInfo; // the tapped machine
    GameObject _SelectedTyle;
    Mirrored<Maschine> _SelectedMaschineType{savedValues, &PlayerInfo::_SelectedMaschineType,
                                             Maschine::Maschine1};
    Mirrored<AufgabePtr> _CurrentSelectedContract{savedValues, &PlayerInfo::_CurrentSelectedContract,
                                                  nullptr};
    // Options and glossary leave the record's panel alone (they are not restored as open panels).
    Mirrored<PanelTypes> _OpenPanel{savedValues, &PlayerInfo::_OpenPanel, PanelTypes::None,
                                    OnRestore::StartValue};
    Mirrored<MaschineInfoPtr> _SelectedMachineInfo{savedValues, &PlayerInfo::_SelectedMachineInfo,
                                                   nullptr}; // the machine shown in the upgrade panel

    // ---------------------------------------------------------------------
    // Runtime state: collections. The shared ones (Ptr) are the very
    // collections the save record holds once start-up has linked them.
    // ---------------------------------------------------------------------
    List<GameObject> _HighlightedTiles;
    ListPtr<PlacedMachine> _UsableMachines = makeList<PlacedMachine>();
    ListPtr<Position> _AllValidPositions = makeList<Position>();
    ListPtr<AufgabePtr> _PossibleContracts = makeList<AufgabePtr>();
    ListPtr<AufgabePtr> _ActiveContractsInfos = makeList<AufgabePtr>();
    Dictionary<Position, GameObject> Instantiated3DMaschines; // saved as the machine type index
    List<GameObject> _ActiveMachines;
    List<Animator*> _MachineAnimators;
    ListPtr<ActivMachineInfoPtr> ActivMachineInfosList = makeList<ActivMachineInfoPtr>();
    ListPtr<bool> MESProductBought = makeList<bool>();
    Dictionary<GameObject, Position> PositionByTileObj;
    Dictionary<Position, GameObject> TileObjByPosition;
    Dictionary<Position, GameObject> BuildMaschineByPosition;
    Dictionary<GameObject, MaschineInfoPtr> MaschineInfoByObj;
    Dictionary<MaschineInfoPtr, GameObject> ObjectByMachineInfo;
    Dictionary<MaschineInfoPtr, GameObject> Object2DByMachineInfo;
    DictionaryPtr<AufgabePtr, RunningContractInfoPtr> RunningContractInfoByContract =
        makeDictionary<AufgabePtr, RunningContractInfoPtr>();
    DictionaryPtr<MaschineInfoPtr, MachineFactoryPanelInfoPtr> MachinepanelInfoByMachineInfo =
        makeDictionary<MaschineInfoPtr, MachineFactoryPanelInfoPtr>();
    Dictionary<GameObject, GameObject> Objects2Dto3D;
    Dictionary<GameObject, AuftragElem*> AuftragElemByObj;
    Dictionary<GameObject, AufgabePtr> AuftragByObj;
    Dictionary<AufgabePtr, GameObject> OBJByAuftrag;
    Dictionary<AufgabePtr, List<GameObject>> coinsByAuftrag;
    DictionaryPtr<AufgabePtr, std::int32_t> numberOfCoinsPerAuftrag =
        makeDictionary<AufgabePtr, std::int32_t>();
    DictionaryPtr<std::int32_t, ListPtr<std::string>> EreignissePerLevel =
        makeDictionary<std::int32_t, ListPtr<std::string>>();
    DictionaryPtr<std::int32_t, ListPtr<bool>> EreignissePerLevelActivated =
        makeDictionary<std::int32_t, ListPtr<bool>>();
    List<std::string> RechercheList;
    ListPtr<bool> RechercheListActivated = makeList<bool>();
    Dictionary<AufgabePtr, AuftragZeitElem*> ContractTimeElemByContract;
    DictionaryPtr<AufgabePtr, ListPtr<PlacedMachine>> MachinesInUseByContract =
        makeDictionary<AufgabePtr, ListPtr<PlacedMachine>>();
    DictionaryPtr<AufgabePtr, std::int32_t> WorkersInUseByContract =
        makeDictionary<AufgabePtr, std::int32_t>();
    Dictionary<std::int32_t, std::string> NotifyTextsByIndex;
    Dictionary<std::int32_t, bool> NotifyIndexHasNext;
    Dictionary<Maschine, Position> MaschineHeightAndWithByEnum; // footprint half-extent per type
    Dictionary<GameObject, RoutineHandle> CoinsToRoutineDict;
    DictionaryPtr<MaschineInfoPtr, PerformanceValues> MaschineInfoToUpgrades =
        makeDictionary<MaschineInfoPtr, PerformanceValues>();

    // The shared collections with the record's field for each: the restore
    // takes the record's own objects, the progress reset hands the carried
    // ones to its record. The bought flags (MESProductBought) are linked at
    // start-up and once the modules are restored; the record keeps the
    // overview's machine types and the module lists by itself.
    template <class Visit> void forEachSharedCollection(Visit&& visit) {
        visit(_UsableMachines, &PlayerInfo::_UsableMachines, OnReset::Carried);
        visit(_AllValidPositions, &PlayerInfo::_AllValidPositions, OnReset::Carried);
        visit(_PossibleContracts, &PlayerInfo::_PossibleContracts, OnReset::Carried);
        visit(_ActiveContractsInfos, &PlayerInfo::_ActiveContractsInfos, OnReset::Carried);
        visit(MachinesInUseByContract, &PlayerInfo::MachinesInUseByContract, OnReset::Carried);
        visit(WorkersInUseByContract, &PlayerInfo::WorkersInUseByContract, OnReset::Carried);
        visit(RunningContractInfoByContract, &PlayerInfo::RunningContractInfoByContract, OnReset::Carried);
        visit(MachinepanelInfoByMachineInfo, &PlayerInfo::MachinepanelInfoByMachineInfo, OnReset::Carried);
        visit(ActivMachineInfosList, &PlayerInfo::machineInfos, OnReset::Carried);
        // The reset's record keeps the file's coin table until the next coin links the controller's.
        visit(numberOfCoinsPerAuftrag, &PlayerInfo::numberOfCoinsPerAuftrag, OnReset::FileKeeps);
        visit(MaschineInfoToUpgrades, &PlayerInfo::MaschineInfoToUpgrades, OnReset::Carried);
        // The reset draws the events and research notes anew and links them then (InitializeEreignisse).
        visit(EreignissePerLevel, &PlayerInfo::EreignissePerLevel, OnReset::FileKeeps);
        visit(EreignissePerLevelActivated, &PlayerInfo::EreignissePerLevelActivated, OnReset::FileKeeps);
        visit(RechercheListActivated, &PlayerInfo::RechercheListActivated, OnReset::FileKeeps);
    }

    // ---------------------------------------------------------------------
    // Start-up, frame update and the shared mutators
    // ---------------------------------------------------------------------
    void Start() override;
    void Update(float dt) override;
    void InitializeTiles();
    void CalculateStartStarPosition();
    void UpdateMoneyText();
    // Adds (or, negative, pays) money and mirrors it; the text follows next frame.
    void ChangeCurrentMoney(std::int32_t value);
    void ChangeCurrentWorkerNumber(std::int32_t changeAmount);
    // A purchase the money does not cover: the error card says what it costs
    // and what is missing (or `refusal`, where a card has words of its own),
    // and the watcher makes the money counter blink.
    void RefuseForMoney(std::int32_t price, const char* refusal = nullptr);

    // Every change of money goes through these three: they change it, write
    // the money text and tell the watcher what changed and where. Without a
    // place, `at` is the button being tapped (nothing: the money counter).
    // Pays `price` when the money covers it; otherwise refuses
    // (RefuseForMoney, with `refusal` if given) and changes nothing.
    bool Spend(std::int32_t price, const Node* at = nullptr, const char* refusal = nullptr);
    // A cost that is due whatever the money (an event, the complaint): the
    // money may go below zero.
    void Charge(std::int32_t amount, const Node* at = nullptr);
    // Money coming in: collected coins, a machine sold back.
    void Earn(std::int32_t amount, const Node* at = nullptr);
    // What shows money changes (the feedback layer), if it is in the scene.
    MoneyWatcher* moneyWatcher = nullptr;
    void SaveMusicVolume(float volume);
    void SaveSoundEffectVolume(float volume);

    // Puts a saved game back if there is one; leaves a new game otherwise.
    void LoadPlayerData();

    // ---------------------------------------------------------------------
    // Panels and message panels
    // ---------------------------------------------------------------------
    void DeaktivateOpenOtherPanels();
    void ActivatePanelGroup(PanelGroup* group);
    void DeaktivatePanelGroup(PanelGroup* group);
    void ActivateNotifyPanel(const std::string& text);
    void ActivateErrorPanel(const std::string& text);
    void DisableErrorPanel();
    // The save is there but cannot be read (or put aside): the message says
    // why and stays, with the button that tries to load it again, so that no
    // one plays a game that would never be saved.
    void ActivateSaveOutOfReachPanel(const std::string& reason);
    bool saveOutOfReachShown() const;
    void OpenOptionsPanel();
    void DeaktivateOptionsPanel();
    void ActivateGlossarPanel();
    void DeactivateGlossarPanel();
    void PressLink(std::int32_t index);
    // The key that backs out (Esc): closes the message on top, else the open
    // panel, as their own buttons would. False when nothing was open.
    bool CloseTopPanel();

    // Messages take turns: one lies on screen at a time (a notice, an error
    // card or the level-up card), and one that arrives meanwhile waits and
    // shows after it, in the order they came. Each keeps what its own
    // dismissal does. Not saved, as no message is.
    enum class MessageKind { Notice, Error, LevelUp };
    struct WaitingMessage {
        MessageKind kind = MessageKind::Notice;
        std::string text;             // a notice's or an error's text
        std::int32_t level = 0;       // the level a level-up card announces
        std::function<void()> onShow; // what comes with it once it shows
    };
    std::deque<WaitingMessage> waitingMessages;
    // The scene's placement of the notice, asked as a notice comes on screen
    // (so that it shows where it stands from its first frame).
    std::function<void()> placeNotice;
    // A notice, the error card, the level-up card or the choice card is on screen.
    bool messageOnScreen() const;
    // What comes with the message that arrived last once it is on screen
    // (at once when it is already): the clocks it pauses, say.
    void whenMessageShows(std::function<void()> action);
    // The next waiting message, when none is on screen.
    void showNextMessage();
    // Every message of the game put away, shown or waiting (starting over).
    void dropAllMessages();

    // ---------------------------------------------------------------------
    // Floor, overview, removal and contract board
    // ---------------------------------------------------------------------

    // --- tiles, selection and placement ---
    void TileMouseOver(GameObject tile);
    void TileMouseClick();
    void HighlightTilesInRange();
    List<Position> GetPositionsInRange(Position currentPosition, Position Range);
    Position GetMinPositionOfHightlightedTyles();
    // The world position of the suggested tile, or the zero point when no place is free.
    Vector3 FindAvailablePositionToInstantiate();
    void SelectMaschine(std::int32_t Index);
    std::int32_t getIndexInMaschineList(const std::string& name);
    void UpdateMachineText();

    // --- overview commit, restore and build-mode swap ---
    MaschineInfoPtr BuildMaschineInOverview(MachineFactoryPanelInfoPtr mpanelInfo);
    MaschineInfoPtr BuildMaschineInOverviewInstant(std::int32_t xIndex, std::int32_t yIndex,
                                                   MaschineInfoPtr machineInfo);
    void InstantiateMachineFactoryPanel(MachineFactoryPanelInfoPtr info);
    void ActivatePlaceHoldersAfterDeletedMaschine(MaschineInfoPtr mInfo, Position pos);
    bool Machine2DCorresponsTo3DMaschine(GameObject _3d, GameObject _2d);
    Position getPositionBy2DObject(Maschine m, const List<PlacedMachine>& MachinesList);
    List<std::int32_t> GetPlacedMachinesList();
    bool UsableMachinesContainsAllThreeMaschines();
    void SwapToMaschineBuild();

    // --- pick-up and discarding ---
    void EraseMaschine();
    void EraseMaschine(GameObject g);
    // A floor image carried on the pointer is put away (mirrored) before another view opens.
    void dropCarriedMachine();
    void destroyUnusedMaschine(Position pos);
    void freeUnsuedTiles(std::int32_t x, std::int32_t y);
    float getDistanceToMaschine(Position one, Position two);

    // --- contract board and detail view ---
    void UpdateAufträge();
    void ActivateAuftragsÜbersichtPanel();
    void DeaktivateAuftragsÜbersichtPanel();
    void TempDeaktivateAuftragsÜbersichtPanel();
    void ActivateAuftragsDetailPanel(AufgabePtr auftrag);
    void DeaktivateAuftragsDetailPanel();
    void DeaktivateAuftragsDetailPanelFinal();
    std::string GetBeschreibungsText(const AufgabePtr& aufgabe);
    ListPtr<std::int32_t> CalculateMachinesNeededList(std::int32_t mitarbeiterBedarf);
    ListPtr<PlacedMachine> getNeededMachinesForContract(AufgabePtr auftrag);
    void UpdateContractInfos();

private:
    void placeCarriedMachine();
    void keepPreviewOnFloor();
    void pickUpMachineUnderTile();
    void discardFloorImage(GameObject floorImage, const MaschineInfoPtr& record);
    void showWorkerFigures(GameObject overviewMachine, float workers);
    List<GameObject>* overviewList(std::int32_t columnGroup);
    void nameOverviewMachine(const GameObject& overviewMachine, std::int32_t g, std::int32_t s);
    void wireOverviewMachine(GameObject overviewMachine);
    void applyFirstLook(Aufgabe& aufgabe);

public:
    // ---------------------------------------------------------------------
    // Running contracts: acceptance, the run against the clock, the machines'
    // working state, payout coins and levels
    // ---------------------------------------------------------------------

    // --- acceptance ---
    void AcceptContract();

    // --- execution and the running-contracts panel ---
    Routine AcivateContract(AufgabePtr contract);
    Routine AcivateContractInstant(AufgabePtr contract, RunningContractInfoPtr runningInfo);
    void InstantiateTimeElem(AufgabePtr auftrag, std::int32_t percent);
    void ActivateTimePanel();
    void DeaktivateTimePanel();

    // --- working state of the overview machines ---
    void ActivateMachineAnimators(const List<PlacedMachine>& usedMachines);
    void DeaktivateMachineAnimators(AufgabePtr contract);
    Maschine getAnimatorMaschine(const std::string& animator);
    bool ShouldObjectBeAnimated(const List<PlacedMachine>& usedMachines, const std::string& name);

    // --- payout coins and levels ---
    void ActivateCoin(GameObject coin, AufgabePtr contract);
    Routine startAnimatingCoin(GameObject coin);
    void DeactivateCoin(GameObject coin);
    void IncreaseExperience(std::int32_t amount);
    void ActivateLevelIncreasePanel();
    void DeaktivateLevelAufstiegPanel();
    void ChangeLevelPointsSlider(float sliderValue);

private:
    Routine runContract(AufgabePtr contract, RunningContractInfoPtr resumeFrom);
    void showContractCountdown(float minutes, float seconds);
    void showContractProgress(const AufgabePtr& contract, RunningContractInfo* record,
                              float timeLeftTillFinish);
    void finishContract(const AufgabePtr& contract, bool continued, bool complaintDue);
    void releaseContract(const AufgabePtr& contract, PlayerInfo* rec);
    void raiseComplaint(PlayerInfo* rec);
    void acceptanceTutorialStep();
    std::string missingForContract(const Aufgabe& c, bool large);
    void playEffect(std::int32_t clip);

public:
    // ---------------------------------------------------------------------
    // Raw-material store and workforce
    // ---------------------------------------------------------------------

    // --- store ---
    void OpenStorePanel();
    void DeactivateStorePanel();
    // Lot size from the store slider: 0 to 3 give 100 to 10000 units a purchase.
    void setMultiplier(float sliderIndex);
    void SetTextOnBuyingButtons(const std::string& txt);
    // One lot of material 1 Lithium, 2 Graphit, 3 Aluminium, 4 Kunstoff.
    void BuyRessource(std::int32_t index);
    void UpdateRessourceTexts();

    // --- workforce ---
    void ActivateWorkersPanel();
    void DeactivateWorkersPanel();
    // Hires one worker for the first placed machine with a free slot.
    void BuyWorker();
    // Hires one worker into slot 1 or 2 of the machine in the machine view.
    void AddWorker(std::int32_t index);
    // Restored machines: after a second one or two workers walk in.
    Routine Instantiate1Worker(class MaschinenElem* elem);
    Routine Instantiate2Workers(class MaschinenElem* elem);

    // Where the open-capacity number sits on the workers slider.
    Vector3 getTextOffenPosition(const Slider* slider) const;

private:
    bool firstContractCouldBeAccepted();
    void refreshWorkersDisplay();
    void lockHireButton();
    void workersTutorialStep();
    void materialsStepAfterHiring();

public:
    // ---------------------------------------------------------------------
    // Machine view: opening it for an overview machine, its worker slots,
    // the technical upgrades and the three performance indicators
    // ---------------------------------------------------------------------

    // --- machine view ---
    void ActivateUpgradePanel(GameObject MachineObj);
    void SetCorrectUpgradeValues(MaschineInfoPtr mInfo);
    void UpdateUpgradepanelTexts();
    void UpgradeDegredation();
    void UpgradeEfficiency();
    void UpgradeReliability();
    void UpgradeMaxTimeUse();
    void DeaktivateUpgradePanel();

    // --- performance indicators ---
    void IncreaseEfficiency();
    void IncreaseAusschuss();
    void IncreaseAcessability();

private:
    // Pays for one technical upgrade when the money covers its price.
    void buyTechnicalUpgrade(float price, void (MaschineInfo::*upgrade)());
    void showTechnicalUpgrades();
    void showIndicatorButtons();

public:
    // ---------------------------------------------------------------------
    // Unforeseen events and MES modules
    // ---------------------------------------------------------------------

    // --- events striking in running contracts ---
    // A new game's event tables from the game's texts, none struck yet, and
    // its research notes, none shown yet.
    void InitializeEreignisse();
    // (complaint due, remaining seconds, settled for this run)
    std::tuple<bool, float, bool> ManageContractEreignisse(AufgabePtr contract, float timeLeftTillFinish,
                                                           float timeSinceContractStart);

    // --- MES modules ---
    void ActivateMESPanel();
    void DeactivateMESPanel();
    void UnlockMESModule(std::int32_t index);
    // Restore: unlock without sound and without a record entry.
    void UnlockMESModuleInstant(std::int32_t index);
    void BuyMESModule(std::int32_t index);
    // From the level-up panel: the label names the module.
    void BuyMESModule(TextLabel* name);
    // Restore: re-applies a bought module without notice.
    void BuyMESModuleInstant(std::int32_t index);
    void BuyOrderManagementMS();
    void BuyMachineMonitoring();
    void BuyEquipmentManagementMS();
    void BuyProductionPlanningMS();
    void BuyQualityManagementMS();
    void BuyOrderManagementMSInstant();
    void BuyMachineMonitoringInstant();
    void BuyEquipmentManagementMSInstant();
    void BuyProductionPlanningMSInstant();
    void BuyQualityManagementMSInstant();
    void LockMESButtonPressed(std::int32_t index);
    void DeaktivateDualPanel();
    void SwapTMESPanel();
    void WartungBezahlen();

private:
    bool tryEvent(std::int32_t level, std::int32_t index, std::int32_t module, float& timeLeft,
                  const AufgabePtr& contract);
    void strikeEvent(std::int32_t level, std::int32_t index, float& timeLeft, const AufgabePtr& contract);
    bool eventStruck(std::int32_t level, std::int32_t index) const;
    bool mesBought(std::int32_t module) const;
    bool buyMESModule(std::int32_t index, const char* tooLittleMoney);
    void markMESButtonBought(std::int32_t index);
    void applyMESEffect(std::int32_t index, bool withNotice);

public:
    // ---------------------------------------------------------------------
    // Restoring a saved game at start-up
    // ---------------------------------------------------------------------

    // Scrap as the improvement panel shows it: "7%", but "6,5%".
    static std::string ScrapPercentText(float scrap);

private:
    // Moves the volume sliders and the mixer to the saved volumes.
    void applySavedVolumes(float music, float effects);

public:
    // ---------------------------------------------------------------------
    // Starting over: the progress reset
    // ---------------------------------------------------------------------
    void ResetCurrentProgress();
    void ResetAllListsAndDicts();
    // Takes the save just written by the reset as the live record, carrying the reset state.
    void SavePlayerData();

    // ---------------------------------------------------------------------
    // Guided introduction: notice chain, "Weiter", arrows, research thread
    // ---------------------------------------------------------------------
    void SetNotificationsText();
    void NotifyPanelContinue();
    void DisableNotifypanel();
    void DisableArrows();

private:
    void arriveMessage(WaitingMessage message);
    void showMessage(const WaitingMessage& message);
    void showLevelUpCard(std::int32_t level);
    bool waiting(MessageKind kind, const std::string& text) const;
    // Set while the notice's own "Weiter" runs: a notice shown then is the
    // same message going on (the chain's next text), not a new one.
    bool noticeContinuing_ = false;
    void continueNotice();
    void skipToEndOfNoticeRun();
    void showResearchText(std::int32_t index);
    void showMesSoftwareArrow();
    // A restored game: a notice of the introduction left on screen counts as
    // put away, and the arrow of the step reached shows again.
    void restoreTutorialStep();

public:
    void pointAtFirstCoin(const AufgabePtr& contract);
    void hideCoinArrows();

private:
    // Workers display of start-up: counts, slider and the hire button at its maximum.
    void refreshWorkersDisplayAtStart();
    void refreshImprovementButtonsAtStart();
    void refreshLevelSliderAtStart();
};

} // namespace akk

#pragma once
// The texts the player reads: the production manager's notices, the unforeseen
// events of each level, the research notes and the panels' texts, kept
// together so they can be proofread in one place. A "\n" is a line break on
// screen.
#include <array>
#include <string_view>

namespace akk::texts {

// Notice chain of a new game by index, and whether each is followed by the next.
struct Notice {
    std::string_view text;
    bool hasNext;
};
inline constexpr std::array<Notice, 8> kNotices{{
    {"Willkommen in Ihrem Unternehmen!\n \nIch bin Ihre Produktionsleiterin und unterstütze Sie beim Aufbau "
     "Ihres neuen Unternehmens zur Herstellung von Batterien.",
     true},
    {"Wir haben bereits einen ersten Auftrag für die Fertigung von Akkus für elektrische Zahnbürsten. Dieser "
     "Auftrag kann in der Auftragsübersicht eingesehen werden.",
     false},
    {"In den letzten Aufträgen sind immer wieder unvorhergesehene Ereignisse aufgetreten. Nacharbeit, "
     "Verzögerungen und Strafzahlungen haben uns Zeit und Geld gekostet.\n\nSo kann es nicht weitergehen.",
     true},
    {"Auf Basis der bisherigen unvorhergesehen Ereignisse werde ich nach möglichen vorbeugenden Maßnahmen "
     "recherchieren, um eine reibungslose Produktion zu ermöglichen.",
     false},
    {"Ich habe meine Recherche abgeschlossen und möchte Ihnen nun die Ergebnisse vorstellen.", true},
    {"Auf Basis der Recherche, wurde deutlich das die bisherigen Probleme mithilfe einer Investition in ein "
     "Manufacturing Execution System(MES) verhindert werden können.",
     true},
    {"Ein MES ermöglicht eine transparente und reaktionsfähige Produktion. Durch die Softwarebestandteile "
     "eines MES können Sie auf ungeplante Ereignisse gezielt reagieren und geeignete Gegenmaßnahmen "
     "einleiten.\n\nWeitere Hintergrundinformationen zu einem MES habe ich ihnen im Glossar zur Verfügung "
     "gestellt.",
     true},
    {"Daher empfehle ich Ihnen zum Kauf der MES Komponente Order Management.\n\nDie Software kann über den "
     "MES Software Bereich erworben werden.",
     false},
}};

// The steps of the guided introduction that other operations reach, in the
// order a new player meets them.
// The contract board is closed for the first time.
inline constexpr const char* kFirstBoardCloseNotice =
    "Auf Basis der Auftragsdaten können Sie nun die benötigten Maschinen erwerben, Mitarbeiter einstellen "
    "und entsprechende Rohstoffe einkaufen. \n \nDank Ihrer Investitionen, können wir direkt die benötigten "
    "Maschinen erwerben und in der Produktionshalle platzieren.";
// Build mode opens for the first time.
inline constexpr const char* kBuildModeEnteredNotice =
    "Um die benötigten Maschinen zu erwerben, wählen Sie im linken Bereich die jeweilige Maschine aus und "
    "platzieren diese auf dem Hallenboden.\n \nAnschließend gelangen Sie über die Übersichtskarte im rechten "
    "Bereich wieder zurück zur Fabrikansicht.";
// Build mode is left for the first time.
inline constexpr const char* kBuildModeLeftNotice =
    "Ausgezeichnet! Die Maschinen sind nun in der Fertigungshalle platziert. \n \nJetzt müssen nur noch neue "
    "Mitarbeiter zur Bedienung der Maschinen eingestellt werden.";
// Workers are hired: the workers panel or the machine view closes.
inline constexpr const char* kMaterialsNeededNotice =
    "Zur Herstellung der Batterien, benötigen wir entsprechende Rohstoffe.\n\nDiese können im Bereich "
    "Rohstoffe erworben werden.";
// The store closes for the first time and the first offer can be fulfilled.
inline constexpr const char* kReadyForFirstContractNotice =
    "Jetzt haben wir alle Voraussetzungen um den Kundenauftrag anzunehmen.\n\nDie Annahme erfolgt in der "
    "Auftragsübersicht.";
// The first contract is accepted.
inline constexpr const char* kFirstAcceptNotice =
    "Aufträge, welche sich in der Produktion befinden, können Sie in der Übersicht der aktiven Aufträge "
    "einsehen.";
// The first contract is finished.
inline constexpr const char* kFirstFinishedNotice =
    "Der erste Auftrag wurde erfolgreich abgeschlossen!\n\nJetzt wissen Sie über alle wichtigen Funktionen "
    "zur Leitung ihres Unternehmens Bescheid.\n\nDaher können Sie nun selbständig neue Aufträge in der "
    "Auftragsübersicht annehmen, sowie entsprechende Rohstoffe oder neue Maschinen kaufen.";

// Three events per level 1 to 5, index 0 to 2.
inline constexpr std::array<std::array<std::string_view, 3>, 5> kEvents{{
    {{
        "Ein unvorhergesehenes Ereignis ist aufgetreten:\nIn der Produktion des aktuellen Auftrags ist ein "
        "Fehler unterlaufen. Es wurden nicht alle Arbeitsgänge durchgeführt.\nDiese müssen nachbearbeitet "
        "werden.\nDaher verzögert sich der Auftrag um 2 Stunden.",
        "Es wurde ein falscher Auftrag an die Maschine übermittelt, sodass Nacharbeit notwendig wird.\nDie "
        "Fertigstellung des aktuellen Auftrags verzögert sich um 3 Stunden.",
        "Ein Kunde hat sich beschwert, dass das Produkt verspätet ankam.\nDies lag an einem zu verzögerten "
        "Produktionsbeginn. Eine Strafzahlung in Höhe von 4000 VELK$ wird fällig.",
    }},
    {{
        "Eine Maschinenstörung wird nicht rechtzeitig erkannt. Dadurch verzögert sich die Fertigstellung des "
        "Auftrags. Eine Vertragsstrafe von 1000 VELK$ fällt an. Mithilfe des Machine Monitorings entfallen "
        "diese Kosten.",
        "Eine Maschinenstörung führt zu einer erheblichen Menge an Ausschuss. Um diesem entgegenzuwirken, "
        "müssen viele Teile in die Nacharbeit. Dies kostet 500 VELK$. Mithilfe des Machine Monitorings hätte "
        "man das Problem frühzeitig erkannt und die 500 VELK$ eingespart.",
        "Aufgrund von Wartungsarbeiten ist eine Maschine für den nächsten Produktionsschritt nicht "
        "einsatzbereit. Die entsprechende Vertragsstrafe beträgt 1000 VELK$. Durch das Machine Monitoring "
        "kann dies verhindert werden.",
    }},
    {{
        "Sie müssen Kosten zur Wartung der Maschinen bezahlen. Diese belaufen sich auf 1000 VELK$. Die "
        "Kosten entfallen, wenn Sie das Modul Equipment Management erworben haben.",
        "Aufgrund ungenügender Wartung wird ein Defekt am Werkzeug nicht rechtzeitig bemerkt. Der Defekt "
        "beschädigt auch die Maschine, so dass diese verschrottet werden muss. Kosten in Höhe von 4000 VELK$ "
        "fallen dabei an.\nDer Erwerb des Equipment Managements verhindert diesen Fall.",
        "Eine ineffiziente Einplanung der Werkzeugwartung führt zur Unterbrechung des Auftrags. Die dadurch "
        "stattfindende Verzögerung erfordert eine Vertragsstrafe in Höhe von 1000 VELK$. Mithilfe des "
        "Equipment Managements wird diese Situation und die Vertragsstrafe verhindert.",
    }},
    {{
        "Sie haben mit Ihrem Unternehmen zulässige Emissionswerte überschritten. Daher müssen Sie eine "
        "Strafzahlung in Höhe von 3000 VELK$ zahlen. Diese lässt sich durch den Einsatz des Production "
        "Plannings verhindern.",
        "Für einen Auftrag fehlt es an Material. Dieses muss kurzfristig zu einem höheren Preis nachgekauft "
        "werden. Dadurch entstehen Zusatzkosten in Höhe von 2000 VELK$. Das Modul Production Planning zeigt "
        "den Materialmangel frühzeitig an und die Zusatzkosten entfallen.",
        "Aufgrund einer ineffizienten Belegungsplanung ist ein zusätzliches Umrüsten erforderlich. Bezahlen "
        "Sie 2000 VELK$. Durch den Einsatz des Moduls Production Planning entstehen diese Kosten erst nicht.",
    }},
    {{
        "Aufgrund von ungenügender Prüfung fällt Ausschuss in Ihrem Auftrag erst sehr spät auf. Sie müssen "
        "die Teile nachbearbeiten lassen. Hierbei fallen Kosten in Höhe von 3000 VELK$ an. Dies lässt sich "
        "verhindern, falls Sie das Modul Quality Management erworben haben.",
        "Bei der Fertigstellung des Auftrags wurden Fertigungsnormen nicht eingehalten. Sie bezahlen 3000 "
        "VELK$ als Entschädigung.\nDies lässt sich verhindern, falls Sie das Modul Quality erworben haben.",
        "Aufgrund eines Fehlers in der Fertigung erhalten Sie eine hohe Anzahl an Kundenreklamationen. "
        "Bezahlen Sie die entstandenen Kosten in Höhe von 4000 VELK$. Dies lässt sich verhindern, falls Sie "
        "das Modul Quality Management erworben haben. Mit dem Modul Quality Management wird der Fehler "
        "frühzeitig erkannt und die zusätzlichen Kosten entfallen.",
    }},
}};

// The research notes that lead the player to the MES software.
inline constexpr std::array<std::string_view, 3> kResearchNotes{{
    "Auf Basis der bisherigen unvorhergesehen Ereignisse werde ich nach möglichen vorbeugenden Maßnahmen "
    "recherchieren, um eine Reibungslose Produktion zu ermöglichen.",
    "Auf Basis der Recherche wurde deutlich, dass die bisherigen Probleme mit Investitionen in eine Smart "
    "Factory verhindert werden können.",
    "Eine Smart Factory ermöglicht eine transparente und reaktionsfähige Produktion. Durch verschiedene "
    "Softwarebestandteile kann so auf ungeplante Ereignisse gezielt reagiert werden.\n\nWeitere "
    "Informationen finden Sie im Smart Factory Softwarebereich.",
}};

// Build mode: the erase button tapped while no machine is carried.
inline constexpr std::string_view kChooseMachineFirst = "Wählen Sie zuerst eine Maschine aus.";

// Options panel: a link the system could not open in a browser; the address follows.
inline constexpr std::string_view kNoBrowser =
    "Es konnte kein Browser geöffnet werden. Sie erreichen die Seite unter dieser Adresse:\n";

// MES panel: what each module prevents, one sentence per module index in the
// glossary's words, and the mark of a module whose events have struck already.
inline constexpr std::array<std::string_view, 5> kMesModulePrevents{{
    "Verhindert vergessene Arbeitsschritte, falsche Aufträge an der Maschine und verspätete Lieferungen.",
    "Verhindert unerkannte Maschinenstörungen, Ausschuss durch Störungen und Stillstand wegen Wartung.",
    "Verhindert Wartungskosten, Werkzeugdefekte und Unterbrechungen durch schlecht geplante Wartung.",
    "Verhindert überschrittene Emissionswerte, Materialmangel und unnötiges Umrüsten.",
    "Verhindert spät entdeckten Ausschuss, nicht eingehaltene Fertigungsnormen und Kundenreklamationen.",
}};
inline constexpr std::string_view kMesEventsStruck = "Bereits eingetreten";

// The MES modules by index; the level-up panel shows these names and buying
// from it finds the module by the name shown, so both read this one table.
inline constexpr std::array<const char*, 5> kMesModuleNames{"Order Management", "Machine Monitoring",
                                                            "Equipment Management", "Production Planning",
                                                            "Quality Management"};

// ---------------------------------------------------------------------------
// Panel texts of the game's operations, by panel. Amounts and units ("x",
// " h") stay with the code that writes them; the store's lot sizes ("500x")
// come from its price table.
// ---------------------------------------------------------------------------

// Build mode: no free place on the floor; a machine that cannot be moved.
inline constexpr const char* kNoPlaceLeft = "Derzeit haben Sie keinen Platz für eine weitere Maschine!";
inline constexpr const char* kBookedToContract =
    "Achtung, Sie haben einen laufenden Auftrag. Nach Beendigung kann die Maschine neu platziert werden.";
inline constexpr const char* kCoinNotCollected = "Achtung, Sie haben einen Auftrag mit dieser Maschine "
                                                 "abgeschlossen. Bitte sammeln Sie das Geld ein, um die "
                                                 "Maschine wieder umplatzieren zu können.";

// Workers panel: the two counts, and the hire button's label and its label at the limit.
inline constexpr const char* kWorkersCurrent = "Aktuell: ";
inline constexpr const char* kWorkersOpen = "Offene Kapazität: ";
inline constexpr const char* kHireWorker = "Mitarbeiter einstellen";
inline constexpr const char* kHireMaximum = "Maximum erreicht!";

// Machine view: an indicator's button, and its label once the indicator is at its limit.
inline constexpr const char* kIndicatorImprove = "Verbessern";
inline constexpr const char* kIndicatorMaximum = "Maximum erreicht";
inline constexpr const char* kIndicatorMinimum = "Minimum erreicht";

// Money: the currency after every amount.
inline constexpr const char* kCurrency = " VELK$";
// A purchase the money does not cover: its price, then what is missing
// ("Das kostet 2000 VELK$." and "Dafür fehlen 850 VELK$." on the next line).
inline constexpr const char* kPurchasePrice[2] = {"Das kostet ", " VELK$."};
inline constexpr const char* kPurchaseMissing[2] = {"Dafür fehlen ", " VELK$."};

// Contract board: the products as contracts name them (by product value 0-8),
// the description between amount and product, and the refusal of an offer
// the factory cannot serve.
inline constexpr std::array<const char*, 9> kProductNames{
    "elektronische Zahnbürste",
    "Smartphone",
    "Notebook",
    "Rasenroboter",
    "EBike",
    "EScooter",
    "Hybridauto",
    "Solarbatterie",
    "Elektroauto",
};
inline constexpr const char* kBatteriesFor = "x Akkus für ";
inline constexpr const char* kOfferRefused =
    "Sie erfüllen die Voraussetzung des Auftrags nicht, überprüfen Sie Ihre Ressourcen noch einmal.";
// Below the refusal, what the factory still lacks for the offer, each with its
// amount: "Was noch fehlt: 1 freie Formieranlage, 3 freie Mitarbeiter, 500 Lithium."
// (singular, plural; machines by type; materials in Mat order).
inline constexpr const char* kOfferMissing[2] = {"Was noch fehlt: ", "."};
inline constexpr const char* kOfferMissingWorkers[2] = {" freier Mitarbeiter", " freie Mitarbeiter"};
inline constexpr std::array<std::array<const char*, 2>, 3> kOfferMissingMachines = {{
    {" freie Montageanlage", " freie Montageanlagen"},
    {" freie Beschichtungsanlage", " freie Beschichtungsanlagen"},
    {" freie Formieranlage", " freie Formieranlagen"},
}};
inline constexpr std::array<const char*, 4> kOfferMissingMaterials = {" Lithium", " Graphit", " Aluminium",
                                                                      " Kunststoff"};

// Running contracts: the rough countdown ("ca 3 min") and the closing notice.
inline constexpr const char* kAboutMinutes[2] = {"ca ", " min"};
inline constexpr const char* kFinishedNotice = "Auftrag wurde erfolgreich abgeschlossen.";

// MES panel: too little money (from the panel, from the level-up panel), a
// bought module's button, each module's notice when bought, the maintenance,
// and a locked module's message with the module's name and level in between.
inline constexpr const char* kTooLittleMoney =
    "Sie haben nicht genug Geld, um dieses MES Modul zu kaufen. Bitte "
    "erfüllen Sie noch Aufträge, um mehr Geld einzusammeln!";
inline constexpr const char* kTooLittleMoneyLevelUp =
    "Sie haben nicht genug geld, um dieses MES Modul zu kaufen. "
    "Bitte erfüllen Sie noch Aufträge, um mehr Geld einzusammeln!";
inline constexpr const char* kBought = "gekauft";
inline constexpr const char* kOrderManagementNotice =
    "Mithilfe des MES Moduls Order Management haben wir nun eine höhere Transparenz und Flexibilität in der "
    "Produktion und können in Echtzeit die Dauer des aktuellen Auftrags abrufen.\n\nDadurch können zukünftig "
    "mögliche Terminverspätungen vermieden werden.";
inline constexpr const char* kMachineMonitoringNotice =
    "Mithilfe des MES Moduls Machine Monitoring haben wir eine höhere Transparenz und Flexibilität in der "
    "Produktion und können in Echtzeit Machinendaten abrufen. Zudem können nun einzelne Machinen "
    "transparenter optimiert werden.\n\nDiese Neuerungen finden Sie in der Maschinenansicht.";
inline constexpr const char* kEquipmentManagementNotice =
    "Mithilfe des MES Moduls Equipment Management können Sie nun die Abnutzung des Werkzeugs überwachen und "
    "bei Bedarf das Werkzeug verbessern.\n\nDiese Neuerungen finden Sie in der Maschinenansicht.";
inline constexpr const char* kProductionPlanningNotice =
    "Mithilfe des MES Moduls Production Planning, verkürzt sich die Produktionsdauer. Zudem können sie nun "
    "den Status der Verfügbarkeit der aktuellen Maschinen, Mitarbeiter und Rohstoffe einsehen.\n\nDiese "
    "Neuerungen finden Sie in der Auftragsübersicht.";
inline constexpr const char* kQualityManagementNotice =
    "Mithilfe des MES Moduls Quality Management können Sie nun den Ausschuss überwachen und bei Bedarf die "
    "Qualität verbessern.\n\nDiese Neuerungen finden Sie in der Maschinenansicht.";
inline constexpr const char* kMaintenanceNotice =
    "Die einmalige Wartung wurde durchgeführt\n\nSie können weiterhin zu "
    "einem späteren Zeitpunkt MES-Module in dem MES Software Bereich "
    "erwerben.";
inline constexpr std::array<const char*, 5> kMesLockedModuleNames{
    "Order Management",    "Maschine Monitoring", "Equipment Management",
    "Production Planning", "Quality Management",
};
inline constexpr const char* kMesModuleLocked[3] = {"Das Softwaremodul ", " kann in Level ",
                                                    " freigeschaltet werden!"};

// What the player is told when the save file cannot be opened or written. A
// path or folder goes between the two halves of a text, in German quotes.
inline constexpr std::string_view kSaveCannotOpen = "Der Spielstand kann nicht geöffnet werden: ";
inline constexpr std::string_view kSaveNoReadPermission[2] = {"keine Leseberechtigung für „", "“."};
inline constexpr std::string_view kSaveReadError[2] = {"„", "“ lässt sich nicht lesen."};
inline constexpr std::string_view kSaveDamagedNotKept[2] = {
    "Der gespeicherte Spielstand „",
    "“ konnte nicht gelesen und nicht beiseitegelegt werden. Er bleibt unverändert; es wird nichts "
    "gespeichert."};
inline constexpr std::string_view kSaveNotSaved[2] = {"Der Spielstand „",
                                                      "“ konnte nicht gespeichert werden: "};
inline constexpr std::string_view kSaveDiskFull = "Der Datenträger ist voll.";
inline constexpr std::string_view kSaveQuotaUsed = "Der zugeteilte Speicherplatz ist aufgebraucht.";
inline constexpr std::string_view kSaveFolderReadOnly[2] = {"Der Ordner „", "“ ist schreibgeschützt."};
inline constexpr std::string_view kSaveFolderMissing[2] = {"Der Ordner „", "“ existiert nicht."};
inline constexpr std::string_view kSaveWriteError = "Der Datenträger meldet einen Schreibfehler.";
inline constexpr std::string_view kSaveFolderInTheWay = "An seiner Stelle steht ein Ordner.";
inline constexpr std::string_view kSavePathTooLong = "Der Pfad ist zu lang.";
inline constexpr std::string_view kSaveLinksInACircle = "Seine symbolischen Verknüpfungen führen im Kreis.";
inline constexpr std::string_view kSaveTooManyFiles = "Das System hat zu viele Dateien geöffnet.";
inline constexpr std::string_view kSaveOtherError[2] = {"Das System meldet den Fehler ", "."};
inline constexpr std::string_view kSaveWorksAgain = "Der Spielstand wird wieder gespeichert.";
// Below the reason a save is out of reach, above the button that tries again.
inline constexpr std::string_view kSaveRetryHint =
    "Solange das so ist, wird nichts gespeichert. Tippen Sie auf „Erneut versuchen“, sobald die Ursache "
    "behoben ist.";
// A data folder that cannot be made, told in a message box before the game stops.
// The folder goes between the halves of a text; what to do follows the reason.
inline constexpr std::string_view kDataFolderTitle = "Akkuwerk kann nicht starten";
inline constexpr std::string_view kDataFolderCannotBeMade[2] = {
    "Der Datenordner „", "“, in dem Akkuwerk den Spielstand aufbewahrt, lässt sich nicht anlegen. "};
inline constexpr std::string_view kDataFolderFileInTheWay[2] = {"„", "“ ist eine Datei, kein Ordner."};
inline constexpr std::string_view kDataFolderNoPermission[2] = {
    "Sie haben keine Schreibberechtigung für den Ordner „", "“."};
inline constexpr std::string_view kDataFolderReadOnly = "Der Datenträger ist schreibgeschützt.";
inline constexpr std::string_view kDataFolderDiskFull = "Der Datenträger ist voll.";
inline constexpr std::string_view kDataFolderOtherError[2] = {"Das System meldet den Fehler ", "."};
inline constexpr std::string_view kDataFolderMoveTheFile =
    "Benennen Sie die Datei um oder verschieben Sie sie, und starten Sie Akkuwerk dann noch einmal.";
inline constexpr std::string_view kDataFolderTakeAnother =
    "Geben Sie sich dort Schreibrechte, oder starten Sie Akkuwerk mit --data-dir und einem Ordner, in dem "
    "Sie schreiben dürfen.";
inline constexpr std::string_view kDataFolderMakeRoom =
    "Schaffen Sie Platz auf dem Datenträger und starten Sie Akkuwerk dann noch einmal.";
inline constexpr std::string_view kDataFolderUnknown =
    "Akkuwerk findet keinen Ordner für den Spielstand, weil weder HOME noch XDG_DATA_HOME gesetzt ist. "
    "Starten Sie Akkuwerk mit --data-dir und einem Ordner, in dem Sie schreiben dürfen.";
// A data folder that no game can lock: two windows could save over each other.
inline constexpr std::string_view kDataFolderNoLock[2] = {
    "Der Datenordner „", "“ lässt sich nicht sperren. Ohne Sperre könnten zwei Fenster von Akkuwerk "
                         "einander den Spielstand überschreiben; deshalb startet das Spiel nicht.\n\nStarten "
                         "Sie Akkuwerk mit --data-dir und einem Ordner auf einem anderen Datenträger."};
// A second start on the same data folder, told in a message box before it stops.
inline constexpr std::string_view kAlreadyRunningTitle = "Akkuwerk läuft bereits";
inline constexpr std::string_view kAlreadyRunning =
    "Akkuwerk ist schon in einem anderen Fenster geöffnet. Ein Spielstand kann nur in einem Fenster gespielt "
    "werden, sonst würde jedes Fenster die Fortschritte des anderen überschreiben.";
// Printed when the sound cannot start (the system's reason follows); the game plays on silently.
inline constexpr std::string_view kNoAudioDevice = "Kein Audiogerät, das Spiel läuft ohne Ton: ";
// A save that could not be read at start: the name it is kept under goes
// between the halves, and the notice tells it once the new game shows.
inline constexpr std::string_view kSaveDamagedKept[2] = {
    "Der gespeicherte Spielstand konnte nicht gelesen werden. Er wurde als „",
    "“ aufbewahrt; ein neues Spiel beginnt."};

// Why the window cannot start, one line on standard error (the web page shows
// it in its message line). The system's reason follows a text or goes between
// its halves; the display texts end with what to do.
inline constexpr std::string_view kNeedsDisplay =
    "Das Spiel braucht eine grafische Sitzung (X11 oder Wayland); ohne Bildschirm, etwa in Tests, mit "
    "xvfb-run starten.";
inline constexpr std::string_view kNoDisplay[2] = {"kein Bildschirm verfügbar (", "). "};
inline constexpr std::string_view kOnlyHiddenVideoDriver[2] = {
    "kein Bildschirm verfügbar (nur der Videotreiber \"",
    "\" ließ sich starten, und der zeigt kein Fenster). "};
inline constexpr std::string_view kNoSdl = "SDL lässt sich nicht starten: ";
inline constexpr std::string_view kNoWindow = "das Fenster lässt sich nicht öffnen: ";
inline constexpr std::string_view kNoRenderer = "kein Renderer verfügbar: ";
inline constexpr std::string_view kNoTextRenderer = "SDL_ttf lässt sich nicht starten: ";
inline constexpr std::string_view kNoFontconfig = "fontconfig lässt sich nicht starten";
inline constexpr std::string_view kFontMissing =
    "die Schrift DejaVu Sans ist nicht installiert (Debian-Paket fonts-dejavu-core)";
// The font file goes between the halves.
inline constexpr std::string_view kFontWontOpen[2] = {"die Schrift ", " lässt sich nicht öffnen: "};

// The command line: the usage line (alone after an error, so it names every
// flag), what each flag does (--help), and a refused command line, each after
// "akkuwerk: "; the option or file goes between the halves.
inline constexpr std::string_view kUsageLine =
    "Aufruf: akkuwerk [--data-dir VERZEICHNIS] [--script DATEI] [--stats] [--verbose] [--help] [--version]\n";
inline constexpr std::string_view kUsageFlags =
    "  --data-dir VERZEICHNIS  Ordner für den Spielstand (sonst der des Systems)\n"
    "  --script DATEI          Befehle gegen das echte Fenster: wait N, tap X Y, move X Y,\n"
    "                          pinch X Y VON BIS N, drag X1 Y1 X2 Y2 N, wheel X Y N, key NAME,\n"
    "                          shot DATEI.png [GANZ.png], boxes DATEI.txt, quit\n"
    "                          (# leitet einen Kommentar ein)\n"
    "  --stats                 beim Beenden Start- und Bildzeiten ausgeben\n"
    "  --verbose               Protokollzeilen zur Fehlersuche auf der Standardfehlerausgabe\n"
    "  --help, -h              diese Hilfe zeigen\n"
    "  --version               die Version zeigen\n"
    "Der Spielstand player.acc liegt im Datenordner, unter Linux sonst in "
    "~/.local/share/Akkuwerk/Akkuwerk/.\n";
inline constexpr std::string_view kScriptUnreadable[2] = {"Skript ", " lässt sich nicht lesen"};
inline constexpr std::string_view kOptionNeedsValue[2] = {"die Option \"", "\" braucht einen Wert"};
inline constexpr std::string_view kUnknownOption[2] = {"unbekannte Option \"", "\""};

// The web page around the game (web/index.html): its loading line, the
// full-screen button, and why the game cannot start in this browser.
inline constexpr std::string_view kWebLoading = "Akkuwerk wird geladen …";
inline constexpr std::string_view kWebStarting = "Akkuwerk startet …";
inline constexpr std::string_view kWebFullscreen = "Vollbild";
inline constexpr std::string_view kWebLeaveFullscreen = "Vollbild beenden";
inline constexpr std::string_view kWebNoWebAssembly =
    "Dieser Browser kann Akkuwerk nicht ausführen, weil er kein WebAssembly unterstützt. Bitte öffnen Sie "
    "die Seite in einem aktuellen Browser.";
inline constexpr std::string_view kWebStorageBlocked =
    "Akkuwerk kann in diesem Browser keinen Spielstand speichern, weil die Seite keine Daten ablegen darf "
    "(IndexedDB ist gesperrt, etwa in einem privaten Fenster). Bitte öffnen Sie die Seite in einem normalen "
    "Fenster oder erlauben Sie ihr, Daten zu speichern.";
inline constexpr std::string_view kWebLoadFailed = "Akkuwerk konnte nicht geladen werden: ";
inline constexpr std::string_view kWebCrashed =
    "Akkuwerk ist auf einen Fehler gestoßen und wurde angehalten. Der zuletzt gespeicherte Spielstand bleibt "
    "erhalten: Laden Sie die Seite neu, um weiterzuspielen.";

} // namespace akk::texts

// =====================================================================
// Texts of the scene's panels, grouped by panel (laid out in scene/).
// =====================================================================
namespace akk::texts {

// The main menu.
inline constexpr const char* kMenuTitle = "Akkuwerk";
inline constexpr const char* kMenuSubtitle = "Bauen Sie Ihre eigene Akku-Fabrik auf";
inline constexpr const char* kMenuPlay = "Spielen";
inline constexpr const char* kMenuSettings = "Einstellungen";

// The top bar and the navigation bar of the factory.
inline constexpr const char* kTopBarRunningContracts = "Aktive Aufträge:";
inline constexpr const char* kNavContracts = "Aufträge";
inline constexpr const char* kNavRunningContracts = "Aktive Aufträge";
inline constexpr const char* kNavBuild = "Bauen";
inline constexpr const char* kNavWorkers = "Mitarbeiter";
inline constexpr const char* kNavMaterials = "Rohstoffe";
inline constexpr const char* kNavMes = "MES Software";
inline constexpr const char* kNavGlossary = "Glossar";

// The production manager's notice and the error card.
inline constexpr const char* kNoticeContinue = "Weiter";
inline constexpr const char* kErrorTitle = "Hinweis";
inline constexpr const char* kErrorOk = "OK";
// In place of "OK" when the save cannot be reached: playing on would never be saved.
inline constexpr const char* kErrorRetry = "Erneut versuchen";

// The workers panel (its counts and hire button: see above).
inline constexpr const char* kWorkersTitle = "Mitarbeiter";

// The raw-material store.
inline constexpr const char* kStoreTitle = "Rohstoffe";
inline constexpr const char* kStoreStock = "Bestand";
inline constexpr const char* kStoreBuy = "Kaufen";
inline constexpr const char* kStoreLotSize = "Menge pro Kauf";
// The materials' names over the store's columns, in Mat order.
inline constexpr std::array<const char*, 4> kStoreMaterials = {"Lithium", "Graphit", "Aluminium", "Kunstoff"};

// The contract board and a contract's detail view.
inline constexpr const char* kBoardTitle = "Auftragsübersicht";
inline constexpr const char* kBoardLegend = "Maschinen  Rohstoffe  Mitarbeiter";
inline constexpr const char* kDetailTitle = "Auftragsdetails";
inline constexpr const char* kDetailBack = "Zurück";
inline constexpr const char* kDetailIncome = "Einkommen:";
inline constexpr const char* kDetailDuration = "Dauer:";
inline constexpr const char* kDetailExperience = "Erfahrung:";
inline constexpr const char* kDetailWorkers = "Mitarbeiter:";
inline constexpr const char* kDetailLithium = "Lithium:";
inline constexpr const char* kDetailGraphit = "Graphit:";
inline constexpr const char* kDetailAluminium = "Aluminium:";
inline constexpr const char* kDetailKunstoff = "Kunststoff:";
inline constexpr const char* kDetailAccept = "Auftrag annehmen";

// The machine view: its title, performance indicators, the hint of the next
// module, technical upgrades and worker slots.
inline constexpr const char* kMachineTitle = "Maschine";
inline constexpr const char* kMachineEfficiency = "Effizienz";
inline constexpr const char* kMachineAvailability = "Verfügbarkeit";
inline constexpr const char* kMachineScrap = "Ausschuss";
inline constexpr std::array<const char*, 3> kMachineModuleHints = {
    "Mit dem MES Modul Machine Monitoring lässt sich hier die Effizienz der Maschine verbessern.",
    "Mit dem MES Modul Equipment Management lässt sich hier die Verfügbarkeit der Maschine verbessern.",
    "Mit dem MES Modul Quality Management lässt sich hier der Ausschuss der Maschine senken.",
};
inline constexpr const char* kUpgradeCaption = "Technik verbessern";
inline constexpr const char* kUpgradeWear = "Verschleiß";
inline constexpr const char* kUpgradePerformance = "Leistung";
inline constexpr const char* kUpgradeReliability = "Zuverlässigkeit";
inline constexpr const char* kUpgradeUseTime = "Nutzungsdauer";
// Below an upgrade's name: its price, then its level ("50 VELK$ · Stufe 1").
inline constexpr const char* kUpgradeLevel = " · Stufe ";
// The view's title names the machine and its type: "Maschine 7 · Montageanlage".
inline constexpr const char* kMachineTitleJoin = " · ";
inline constexpr const char* kMachineSlot = "Platz ";
inline constexpr const char* kMachineHire = "Einstellen";

// The choice between a maintenance and the MES software.
inline constexpr const char* kDualChoiceTitle = "Wartung oder MES?";
inline constexpr const char* kDualChoiceText =
    "Sie können eine einmalige Wartung für 1000 VELK$ durchführen oder MES-Module im MES Software "
    "Bereich erwerben.";
inline constexpr const char* kDualChoiceMaintenance = "Wartung bezahlen";
inline constexpr const char* kDualChoiceMes = "MES Software";
inline constexpr const char* kMesTitle = "MES Software";

// The level-up card.
inline constexpr const char* kLevelUpTitle = "Levelaufstieg!";
inline constexpr const char* kLevelUpContinue = "Weiter";

// The settings of the main menu.
inline constexpr const char* kSettingsTitle = "Einstellungen";
inline constexpr const char* kSettingsAudio = "Audio";
inline constexpr const char* kSettingsLanguage = "Sprache";
inline constexpr const char* kSettingsGerman = "Deutsch";
inline constexpr const char* kSettingsBack = "Zurück";
inline constexpr const char* kSettingsMusic = "Musik";
inline constexpr const char* kSettingsEffects = "Effekte";

// The running contracts panel.
inline constexpr const char* kRunningTitle = "Aktive Aufträge";
inline constexpr const char* kRunningEstimated = "geschätzt";
// The pager under a long list: "4–6 von 9" (first and last entry shown, of all).
inline constexpr const char* kRunningPage[2] = {"–", " von "};

// The hall, and build mode: its machine cards, erase button and overview card.
inline constexpr const char* kHallMachine = "Maschine ";
inline constexpr const char* kHallMachines = "Maschinen:";
// Beside the first payout coin, with the introduction's last arrow on it.
inline constexpr const char* kCollectCoinHint = "Antippen zum\nEinsammeln";
inline constexpr std::array<const char*, 3> kBuildMachineTitles = {"Montageanlage", "Beschichtungsanlage",
                                                                   "Formieranlage"};
inline constexpr const char* kBuildErase = "Entfernen";
inline constexpr const char* kBuildOverviewTitle = "Übersicht";
inline constexpr const char* kBuildOverviewText = "zurück zur Fabrikansicht";

// The MES software panel and the level-up card: a module's buy button before
// it is bought (the reset writes the same).
inline constexpr const char* kMesBuy = "kaufen";
// A locked module's mark: the level that unlocks it follows.
inline constexpr const char* kMesLockLevel = "Level ";

// The options panel and its question before starting over.
inline constexpr const char* kOptionsTitle = "Optionen";
inline constexpr const char* kOptionsLevelCaption = "Ihr aktuelles Level:";
inline constexpr std::array<const char*, 3> kOptionsLinks = {"Datenschutz", "Impressum", "Homepage"};
inline constexpr const char* kResetButton = "Fortschritt zurücksetzen";
inline constexpr const char* kResetQuestion =
    "Möchten Sie Ihren gesamten Fortschritt zurücksetzen? Alle Maschinen, "
    "Aufträge und Rohstoffe gehen verloren.";
// The web page's options panel also moves the game between devices.
inline constexpr const char* kOptionsDownloadSave = "Spielstand herunterladen";
inline constexpr const char* kOptionsLoadSave = "Spielstand laden";
inline constexpr const char* kImportRejected =
    "Diese Datei lässt sich nicht als Spielstand laden: Sie ist kein Spielstand von Akkuwerk oder sie ist "
    "beschädigt. Ihr Spielstand bleibt, wie er war.";
inline constexpr const char* kImportNotKept =
    "Der Spielstand wurde nicht geladen, weil der bisherige nicht aufbewahrt werden konnte. Ihr Spielstand "
    "bleibt, wie er war.";
inline constexpr const char* kImportNotWritten =
    "Der Spielstand wurde nicht geladen, weil er sich nicht speichern ließ. Ihr Spielstand bleibt, wie er "
    "war.";
inline constexpr const char* kResetConfirm = "Zurücksetzen";
inline constexpr const char* kResetCancel = "Abbrechen";

// The options panel's licences: the button, and the paged panel it opens
// over the options with the third-party notices (their texts stay as the
// licences word them); the page number reads "Seite 2 von 19".
inline constexpr const char* kOptionsLicences = "Lizenzen";
inline constexpr const char* kLicencesTitle = "Lizenzen";
inline constexpr const char* kLicencesIntro =
    "Akkuwerk baut auf diesen Bibliotheken und dieser Schrift auf. Ihre Lizenzen verlangen, dass die "
    "folgenden Hinweise dem Spiel beiliegen.";
inline constexpr const char* kLicencesBack = "Zurück";
inline constexpr const char* kLicencesNext = "Weiter";
inline constexpr const char* kLicencesPage = "Seite ";
inline constexpr const char* kLicencesPageOf = " von ";

// The glossary: what MES stands for and what each module does.
inline constexpr const char* kGlossaryTitle = "Glossar";
inline constexpr std::array<const char*, 6> kGlossaryTitles = {
    "Was ist ein MES?",     "Order Management",    "Machine Monitoring",
    "Equipment Management", "Production Planning", "Quality Management",
};

inline constexpr std::array<const char*, 6> kGlossaryTexts = {
    "Ein MES (Manufacturing Execution System) ist die Software zwischen der Unternehmensplanung und der "
    "Fertigung. Es erfasst Auftrags-, "
    "Maschinen- und Qualitätsdaten in Echtzeit, steuert die Aufträge durch die Produktion und macht "
    "Abweichungen sofort sichtbar. So kann gezielt reagiert werden, bevor aus einer Störung Kosten werden.",
    "Verwaltet jeden Fertigungsauftrag vom Eingang bis zur Auslieferung. Aufträge und Arbeitsgänge werden "
    "vollständig und richtig an die Maschinen übermittelt, Termine sind jederzeit nachvollziehbar. "
    "Vergessene Arbeitsschritte, falsche Aufträge und verspätete Lieferungen werden vermieden.",
    "Überwacht laufend Zustand und Leistung jeder Maschine. Störungen, Stillstände und steigender Ausschuss "
    "werden früh erkannt und gemeldet, sodass eingegriffen werden kann, bevor Nacharbeit oder "
    "Vertragsstrafen entstehen.",
    "Behält Maschinen, Werkzeuge und Vorrichtungen mit ihren Einsatzzeiten im Blick und plant Wartungen "
    "vorausschauend. Verschleiß und Defekte werden entdeckt, bevor sie Maschinen beschädigen oder Aufträge "
    "unterbrechen.",
    "Plant Reihenfolge und Belegung der Aufträge auf Maschinen, Mitarbeiter und Material. Materialmangel, "
    "unnötiges Umrüsten und überschrittene Grenzwerte werden im Voraus erkannt, und für jeden Auftrag ist "
    "sichtbar, ob Maschinen, Rohstoffe und Mitarbeiter bereitstehen.",
    "Prüft die Qualität schon während der Fertigung statt erst am Ende. Messwerte werden mit den "
    "Fertigungsnormen abgeglichen, Fehler früh erkannt und ihre Ursachen dokumentiert. So sinken Ausschuss, "
    "Nacharbeit und Kundenreklamationen.",
};

} // namespace akk::texts

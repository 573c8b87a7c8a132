// Whether an overview machine works: machines are matched to a contract by
// type and count, the first idle (or working) ones in placement order.
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "shell/Audio.h"
#include "view/World.h"

#include <string>
#include <utility>
#include <vector>

namespace akk {

using namespace controller;

namespace {
constexpr const char* kActive = "Active";

// The working list: one entry per booked machine, whether it is matched yet.
using Working = std::vector<std::pair<Maschine, bool>>;

bool takeFirst(Working& w, Maschine t, bool matched) {
    for (auto it = w.begin(); it != w.end(); ++it)
        if (it->first == t && it->second == matched) {
            w.erase(it);
            w.emplace_back(t, !matched);
            return true;
        }
    return false;
}

std::string animatorName(const Animator* a) {
    return a ? a->node().name.substr(0, 16) : std::string();
}
} // namespace

// Through the scene's effect source, so a new effect cuts off the one before;
// a scene without one plays straight to the output.
void FaktoryManager::playEffect(std::int32_t clip) {
    if (SMInstance)
        SMInstance->PlayClipEffekt(clip);
    else if (AudioOutput* audio = world().services.audio)
        audio->PlayClip(clip);
}

Maschine FaktoryManager::getAnimatorMaschine(const std::string& animator) {
    if (animator == "Maschine2Animate")
        return Maschine::Maschine2;
    if (animator == "Maschine3Animate")
        return Maschine::Maschine3;
    return Maschine::Maschine1;
}

bool FaktoryManager::ShouldObjectBeAnimated(const List<PlacedMachine>& usedMachines,
                                            const std::string& name) {
    for (const PlacedMachine& m : usedMachines) {
        if (m.type == Maschine::Maschine1 && name == "MaschineAnimated")
            return true;
        if (m.type == Maschine::Maschine2 && name == "Maschine2Animate")
            return true;
        if (m.type == Maschine::Maschine3 && name == "Maschine3Animate")
            return true;
    }
    return false;
}

void FaktoryManager::ActivateMachineAnimators(const List<PlacedMachine>& usedMachines) {
    if (_MachineAnimators.Count() > 0)
        playEffect(kSoundMachinesStart);
    Working w;
    for (const PlacedMachine& m : usedMachines)
        w.emplace_back(m.type, false);
    for (Animator* a : _MachineAnimators) {
        // An overview machine removed this frame still has its animator until the frame ends.
        if (!componentAlive(world(), a) || a->GetBool(kActive))
            continue;
        const std::string n = animatorName(a);
        if (!ShouldObjectBeAnimated(usedMachines, n))
            continue;
        if (takeFirst(w, getAnimatorMaschine(n), false))
            a->SetBool(kActive, true);
    }
}

void FaktoryManager::DeaktivateMachineAnimators(AufgabePtr contract) {
    if (!contract)
        return;
    if (_MachineAnimators.Count() > 0)
        playEffect(kSoundMachinesStop);
    const List<PlacedMachine> booked =
        contract->_NeededMachines ? *contract->_NeededMachines : List<PlacedMachine>();
    Working w;
    for (const PlacedMachine& m : booked)
        w.emplace_back(m.type, true);
    for (Animator* a : _MachineAnimators) {
        if (!componentAlive(world(), a))
            continue;
        const std::string n = animatorName(a);
        if (!ShouldObjectBeAnimated(booked, n) || !a->GetBool(kActive))
            continue;
        const Maschine t = getAnimatorMaschine(n);
        if (!takeFirst(w, t, true))
            continue;
        a->SetBool(kActive, false);
        GameObject coin = a->node().Child(4);
        for (auto [earlier, coins] : coinsByAuftrag)
            if (coins.Contains(coin)) {
                const AufgabePtr gone = earlier;
                coinsByAuftrag.Remove(gone);
                break;
            }
        ActivateCoin(coin, contract);
        if (std::int32_t* count = numberOfCoinsPerAuftrag->TryGet(contract))
            *count = wrapAdd(*count, 1);
        else
            numberOfCoinsPerAuftrag->Add(contract, 1);
    }
    if (PlayerInfo* rec = saveRecord(*this))
        rec->numberOfCoinsPerAuftrag = numberOfCoinsPerAuftrag;
}

} // namespace akk

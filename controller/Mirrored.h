#pragma once
// A value of the controller that the save record holds as well. Its one
// declaration names the record's field, so every assignment writes the value
// through into the live record, the restore takes it from a saved record and
// the progress reset carries it into the reset's record, without a copy
// written out by hand anywhere.
#include "records/PlayerInfo.h"

#include <type_traits>
#include <vector>

namespace akk {

class SaverInformation;
class MirroredValue;

// What a mirrored value does where the game does not simply follow the record.
enum class OnRestore {
    Saved,     // a restored game takes the saved value
    StartValue // a restored game starts from the declared value, and so does the saved record
};
enum class OnReset {
    Carried,  // the reset's record takes the controller's value
    FileKeeps // the reset's record keeps the value of the file it was read from
};

// The controller's mirrored values, and where they find the live record.
class SavedValues {
public:
    explicit SavedValues(SaverInformation* const& holder) : holder_(holder) {}
    SavedValues(const SavedValues&) = delete;
    SavedValues& operator=(const SavedValues&) = delete;

    // The live record, or none before start-up has found its holder.
    PlayerInfo* record() const;
    // A restored game: every value from the saved record (see OnRestore).
    void restoreFrom(PlayerInfo& saved);
    // The progress reset: the reset's record takes every value it carries (see OnReset).
    void carryInto(PlayerInfo& record) const;
    // Every mirrored value, in declaration order.
    const std::vector<MirroredValue*>& values() const { return values_; }

private:
    friend class MirroredValue;
    SaverInformation* const& holder_;
    std::vector<MirroredValue*> values_;
};

class MirroredValue {
public:
    MirroredValue(const MirroredValue&) = delete;
    MirroredValue& operator=(const MirroredValue&) = delete;

    // The record's field this value is mirrored into.
    virtual const void* fieldOf(const PlayerInfo& record) const = 0;
    virtual void restoreFrom(PlayerInfo& saved) = 0;
    virtual void carryInto(PlayerInfo& record) const = 0;

protected:
    explicit MirroredValue(SavedValues& values) : values_(values) { values.values_.push_back(this); }
    ~MirroredValue() = default;
    PlayerInfo* record() const { return values_.record(); }

private:
    SavedValues& values_;
};

template <typename T> class Mirrored final : public MirroredValue {
public:
    Mirrored(SavedValues& values, T PlayerInfo::*field, T start, OnRestore onRestore = OnRestore::Saved,
             OnReset onReset = OnReset::Carried)
        : MirroredValue(values), field_(field), start_(start), value_(start), onRestore_(onRestore),
          onReset_(onReset) {}

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    // A pointer's members, as through the pointer itself.
    const T& operator->() const { return value_; }
    decltype(auto) operator*() const requires requires(const T& p) { *p; }
    { return *value_; }
    explicit operator bool() const
        requires(!std::is_arithmetic_v<T> && std::is_constructible_v<bool, const T&>) {
        return static_cast<bool>(value_);
    }
    friend bool operator==(const Mirrored& a, const T& b) { return a.value_ == b; }
    // Two mirrored values compare by value (without it, C++20 finds the line
    // above both ways round and calls the comparison ambiguous).
    friend bool operator==(const Mirrored& a, const Mirrored& b) { return a.value_ == b.value_; }

    Mirrored& operator=(const T& v) {
        value_ = v;
        if (PlayerInfo* r = record())
            r->*field_ = value_;
        return *this;
    }
    Mirrored& operator++() requires std::is_integral_v<T> { return *this = static_cast<T>(value_ + 1); }

    // A change the record does not take now; each use says why (a later step
    // carries it into the record, or the record is to keep what it had).
    void setWithoutRecord(const T& v) { value_ = v; }
    // That later step: the record takes the value as it stands.
    void writeThrough() { *this = T(value_); }
    // The value a new game starts with, as declared (the progress reset).
    void startOver() { *this = T(start_); }

    const void* fieldOf(const PlayerInfo& record) const override { return &(record.*field_); }
    void restoreFrom(PlayerInfo& saved) override {
        if (onRestore_ == OnRestore::StartValue)
            saved.*field_ = start_;
        value_ = saved.*field_;
    }
    void carryInto(PlayerInfo& record) const override {
        if (onReset_ == OnReset::Carried)
            record.*field_ = value_;
    }

private:
    T PlayerInfo::*field_;
    T start_;
    T value_;
    OnRestore onRestore_;
    OnReset onReset_;
};

} // namespace akk

#pragma once
// A growable list with the bookkeeping of the .NET list the save file stores:
// capacity (0, then 4, then doubling), a change counter, and vacated slots that
// keep their old value for plain value types (they are written into saves).
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace akk {

// Whether a vacated slot is reset: only element types that hold references
// (records, strings, objects) are cleared, as the .NET list does.
template <class T> inline constexpr bool kListClearsVacatedSlots = !std::is_trivially_copyable_v<T>;

template <class T> class List {
public:
    List() = default;
    explicit List(std::int32_t capacity) : items_(static_cast<std::size_t>(std::max(capacity, 0))) {}
    List(std::initializer_list<T> init)
        : items_(init.begin(), init.end()), size_(static_cast<std::int32_t>(init.size())) {}

    std::int32_t Count() const { return size_; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(items_.size()); }
    std::int32_t Version() const { return version_; }

    T& operator[](std::int32_t i) {
        assert(i >= 0 && i < size_);
        return items_[static_cast<std::size_t>(i)].value;
    }
    const T& operator[](std::int32_t i) const {
        assert(i >= 0 && i < size_);
        return items_[static_cast<std::size_t>(i)].value;
    }
    // Writing through the indexer counts as a change, as in .NET.
    void Set(std::int32_t i, T value) {
        (*this)[i] = std::move(value);
        ++version_;
    }

    void Add(T item) {
        if (size_ == Capacity())
            grow(size_ + 1);
        items_[static_cast<std::size_t>(size_++)].value = std::move(item);
        ++version_;
    }

    void Insert(std::int32_t index, T item) {
        assert(index >= 0 && index <= size_);
        if (size_ == Capacity())
            grow(size_ + 1);
        std::move_backward(items_.begin() + index, items_.begin() + size_, items_.begin() + size_ + 1);
        items_[static_cast<std::size_t>(index)].value = std::move(item);
        ++size_;
        ++version_;
    }

    void RemoveAt(std::int32_t index) {
        assert(index >= 0 && index < size_);
        --size_;
        std::move(items_.begin() + index + 1, items_.begin() + size_ + 1, items_.begin() + index);
        if constexpr (kListClearsVacatedSlots<T>)
            items_[static_cast<std::size_t>(size_)].value = T{};
        ++version_;
    }

    bool Remove(const T& item) {
        const std::int32_t i = IndexOf(item);
        if (i < 0)
            return false;
        RemoveAt(i);
        return true;
    }

    void Clear() {
        ++version_;
        if constexpr (kListClearsVacatedSlots<T>)
            std::fill(items_.begin(), items_.begin() + size_, Slot{});
        size_ = 0;
    }

    std::int32_t IndexOf(const T& item) const {
        for (std::int32_t i = 0; i < size_; ++i)
            if (items_[static_cast<std::size_t>(i)].value == item)
                return i;
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    template <class Less = std::less<T>> void Sort(Less less = {}) {
        std::stable_sort(begin(), end(), less);
        ++version_;
    }

    T* begin() { return items_.empty() ? nullptr : &items_.front().value; }
    T* end() { return begin() + size_; }
    const T* begin() const { return items_.empty() ? nullptr : &items_.front().value; }
    const T* end() const { return begin() + size_; }

    // The whole backing array, unused slots included (what the save file holds).
    const T& RawAt(std::int32_t i) const { return items_[static_cast<std::size_t>(i)].value; }
    std::vector<T> RawItems() const {
        std::vector<T> out;
        out.reserve(items_.size());
        for (const auto& slot : items_)
            out.push_back(slot.value);
        return out;
    }
    // Restores a list as stored with its backing array read in place: the
    // array gets `capacity` default slots, which RawSlot then gives to fill.
    void RestoreRaw(std::int32_t capacity, std::int32_t size, std::int32_t version) {
        items_.assign(static_cast<std::size_t>(std::max(capacity, 0)), Slot{});
        size_ = std::clamp<std::int32_t>(size, 0, Capacity());
        version_ = version;
    }
    T& RawSlot(std::int32_t i) { return items_[static_cast<std::size_t>(i)].value; }
    // Restores a list exactly as stored: backing array, size and change counter.
    static List FromRaw(std::vector<T> items, std::int32_t size, std::int32_t version) {
        List l;
        l.items_.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            l.items_[i].value = std::move(items[i]);
        l.size_ = std::clamp<std::int32_t>(size, 0, static_cast<std::int32_t>(l.items_.size()));
        l.version_ = version;
        return l;
    }

private:
    void grow(std::int32_t minimum) {
        std::int32_t next = Capacity() == 0 ? 4 : Capacity() * 2;
        if (next < minimum)
            next = minimum;
        // A new backing array holds only the live elements; nothing stale survives growth.
        std::vector<Slot> fresh(static_cast<std::size_t>(next));
        std::move(items_.begin(), items_.begin() + size_, fresh.begin());
        items_ = std::move(fresh);
    }

    // A wrapper so that List<bool> gets real bool storage, not vector<bool> bits.
    struct Slot {
        Slot() = default;
        Slot(const T& v) : value(v) {}
        T value{};
        bool operator==(const Slot& o) const { return value == o.value; }
    };
    static_assert(sizeof(Slot) == sizeof(T));

    std::vector<Slot> items_;
    std::int32_t size_ = 0;
    std::int32_t version_ = 0;
};

template <class T> using ListPtr = std::shared_ptr<List<T>>;
template <class T> ListPtr<T> makeList() {
    return std::make_shared<List<T>>();
}

} // namespace akk

#pragma once
// A hash table that enumerates exactly like the .NET dictionary the save file
// stores: entries in insertion order, a removed entry's slot reused by the next
// insert (last removed first), the bucket count growing through 3, 7, 17, 37, ...
// Game rules that take "the first entry" rely on this order.
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace akk {

// How keys are hashed: shared records by identity, values by their own hash.
template <class K> struct KeyHash {
    std::uint32_t operator()(const K& k) const { return static_cast<std::uint32_t>(std::hash<K>{}(k)); }
};
template <class T> struct KeyHash<std::shared_ptr<T>> {
    std::uint32_t operator()(const std::shared_ptr<T>& k) const {
        // Widened first: pointers of 32 bits (the web build) have no upper half to fold in.
        const auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(k.get()));
        return static_cast<std::uint32_t>(v ^ (v >> 32));
    }
};
template <> struct KeyHash<std::int32_t> {
    std::uint32_t operator()(std::int32_t k) const { return static_cast<std::uint32_t>(k); }
};

namespace detail {
// The bucket counts .NET's hash helpers choose from.
std::int32_t hashPrime(std::int32_t minimum);
std::int32_t expandPrime(std::int32_t oldSize);
} // namespace detail

template <class K, class V, class Hash = KeyHash<K>> class Dictionary {
    struct Entry {
        std::uint32_t hash = 0;
        std::int32_t next = -1; // chain within a bucket, or the free list
        bool used = false;
        K key{};
        V value{};
    };

public:
    Dictionary() = default;

    std::int32_t Count() const { return count_ - freeCount_; }
    std::int32_t Version() const { return version_; }
    // Buckets in use; 0 until the first insert (a never-filled table).
    std::int32_t HashSize() const { return static_cast<std::int32_t>(buckets_.size()); }

    // Restores a stored table: bucket count and change counter, then entries in order.
    void Restore(std::int32_t hashSize, std::int32_t version) {
        buckets_.clear();
        entries_.clear();
        count_ = freeCount_ = 0;
        freeList_ = -1;
        if (hashSize > 0)
            initialize(hashSize);
        version_ = version;
    }
    void SetVersion(std::int32_t v) { version_ = v; }

    bool ContainsKey(const K& key) const { return find(key) >= 0; }

    V* TryGet(const K& key) {
        const std::int32_t i = find(key);
        return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].value;
    }
    const V* TryGet(const K& key) const {
        const std::int32_t i = find(key);
        return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].value;
    }
    bool TryGetValue(const K& key, V& out) const {
        if (const V* v = TryGet(key)) {
            out = *v;
            return true;
        }
        return false;
    }
    // Lookup of a key that must be present.
    V& at(const K& key) {
        V* v = TryGet(key);
        assert(v && "key not in table");
        return *v;
    }
    const V& at(const K& key) const {
        const V* v = TryGet(key);
        assert(v && "key not in table");
        return *v;
    }

    // Adds a new key; returns false (and changes nothing) if it is already there.
    bool Add(const K& key, V value) { return insert(key, std::move(value), false); }
    // Sets the value of a key, adding it if needed (the indexer's write).
    void Set(const K& key, V value) { insert(key, std::move(value), true); }
    // The indexer: the value of a key, default-added if missing.
    V& operator[](const K& key) {
        if (find(key) < 0)
            insert(key, V{}, false);
        return at(key);
    }

    bool Remove(const K& key) {
        if (buckets_.empty())
            return false;
        const std::uint32_t h = hash_(key);
        std::int32_t& head = buckets_[h % buckets_.size()];
        std::int32_t last = -1;
        for (std::int32_t i = head - 1; i >= 0; last = i, i = entries_[static_cast<std::size_t>(i)].next) {
            Entry& e = entries_[static_cast<std::size_t>(i)];
            if (e.hash == h && e.key == key) {
                if (last < 0)
                    head = e.next + 1;
                else
                    entries_[static_cast<std::size_t>(last)].next = e.next;
                e = Entry{};
                e.next = freeList_;
                freeList_ = i;
                ++freeCount_;
                ++version_;
                return true;
            }
        }
        return false;
    }

    void Clear() {
        if (count_ > 0) {
            std::fill(buckets_.begin(), buckets_.end(), 0);
            std::fill(entries_.begin(), entries_.begin() + count_, Entry{});
            count_ = 0;
            freeList_ = -1;
            freeCount_ = 0;
        }
        ++version_;
    }

    // Enumeration in table order.
    template <class Ref> class Iter {
    public:
        using Owner = std::conditional_t<std::is_const_v<Ref>, const Dictionary, Dictionary>;
        Iter(Owner* d, std::int32_t i) : d_(d), i_(i) { skip(); }
        auto operator*() const {
            auto& e = d_->entries_[static_cast<std::size_t>(i_)];
            return std::pair<const K&, Ref&>(e.key, e.value);
        }
        Iter& operator++() {
            ++i_;
            skip();
            return *this;
        }
        bool operator!=(const Iter& o) const { return i_ != o.i_; }
        bool operator==(const Iter& o) const { return i_ == o.i_; }

    private:
        void skip() {
            while (i_ < d_->count_ && !d_->entries_[static_cast<std::size_t>(i_)].used)
                ++i_;
        }
        Owner* d_;
        std::int32_t i_;
    };
    Iter<V> begin() { return {this, 0}; }
    Iter<V> end() { return {this, count_}; }
    Iter<const V> begin() const { return {this, 0}; }
    Iter<const V> end() const { return {this, count_}; }

    // Keys and values in table order, as copies (safe to iterate while changing the table).
    std::vector<K> Keys() const {
        std::vector<K> out;
        for (auto [k, v] : *this)
            out.push_back(k);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        for (auto [k, v] : *this)
            out.push_back(v);
        return out;
    }
    // The first entry in table order, if any.
    std::optional<std::pair<K, V>> First() const {
        for (auto [k, v] : *this)
            return std::pair<K, V>(k, v);
        return std::nullopt;
    }

private:
    std::int32_t find(const K& key) const {
        if (buckets_.empty())
            return -1;
        const std::uint32_t h = hash_(key);
        for (std::int32_t i = buckets_[h % buckets_.size()] - 1; i >= 0;
             i = entries_[static_cast<std::size_t>(i)].next) {
            const Entry& e = entries_[static_cast<std::size_t>(i)];
            if (e.hash == h && e.key == key)
                return i;
        }
        return -1;
    }

    void initialize(std::int32_t capacity) {
        const std::int32_t size = detail::hashPrime(capacity);
        buckets_.assign(static_cast<std::size_t>(size), 0);
        entries_.assign(static_cast<std::size_t>(size), Entry{});
        freeList_ = -1;
    }

    void resize() {
        const std::int32_t size = detail::expandPrime(count_);
        entries_.resize(static_cast<std::size_t>(size));
        buckets_.assign(static_cast<std::size_t>(size), 0);
        for (std::int32_t i = 0; i < count_; ++i) {
            Entry& e = entries_[static_cast<std::size_t>(i)];
            if (e.used) {
                std::int32_t& head = buckets_[e.hash % buckets_.size()];
                e.next = head - 1;
                head = i + 1;
            }
        }
    }

    bool insert(const K& key, V value, bool overwrite) {
        if (buckets_.empty())
            initialize(0);
        const std::int32_t existing = find(key);
        if (existing >= 0) {
            if (!overwrite)
                return false;
            entries_[static_cast<std::size_t>(existing)].value = std::move(value);
            ++version_;
            return true;
        }
        std::int32_t index;
        if (freeCount_ > 0) {
            index = freeList_;
            freeList_ = entries_[static_cast<std::size_t>(index)].next;
            --freeCount_;
        } else {
            if (count_ == static_cast<std::int32_t>(entries_.size()))
                resize();
            index = count_++;
        }
        const std::uint32_t h = hash_(key);
        std::int32_t& head = buckets_[h % buckets_.size()];
        Entry& e = entries_[static_cast<std::size_t>(index)];
        e.hash = h;
        e.next = head - 1;
        e.used = true;
        e.key = key;
        e.value = std::move(value);
        head = index + 1;
        ++version_;
        return true;
    }

    std::vector<std::int32_t> buckets_; // 1-based entry index, 0 = empty
    std::vector<Entry> entries_;
    std::int32_t count_ = 0;
    std::int32_t freeList_ = -1;
    std::int32_t freeCount_ = 0;
    std::int32_t version_ = 0;
    Hash hash_{};
};

template <class K, class V> using DictionaryPtr = std::shared_ptr<Dictionary<K, V>>;
template <class K, class V> DictionaryPtr<K, V> makeDictionary() {
    return std::make_shared<Dictionary<K, V>>();
}

} // namespace akk

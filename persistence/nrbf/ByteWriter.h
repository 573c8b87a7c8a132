#pragma once
// The stream's pieces as bytes: numbers, length-prefixed texts, record
// headers, runs of nulls and class metadata. The save writer, the graph writer
// and the schema's prepared metadata all write through it, so each piece of
// the format is spelled out once.
#include "persistence/nrbf/Nrbf.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace akk::nrbf {

static_assert(std::endian::native == std::endian::little, "numbers are copied as the stream stores them");

// Writes from the start of a byte vector, growing it in steps; finish() cuts
// it to what was written. Every checked write leaves at least kSlack bytes of
// room after itself, so a writer may follow it, or a checkpoint(), with up to
// kSlack bytes of unchecked puts (numbers of records whose size is known).
class ByteWriter {
public:
    static constexpr std::size_t kSlack = 4096;

    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out), p_(out.data()), end_(p_ + out.size()) {}

    // Reserves room for the expected output up front. A vector used before
    // keeps its size: making it longer would zero bytes only to overwrite
    // them, and a cold buffer makes that cost more than the writing.
    void start(std::size_t expected) {
        if (out_.capacity() < expected) {
            const std::size_t at = written();
            out_.reserve(expected);
            rebase(at);
        }
        checkpoint();
    }
    void finish() { out_.resize(written()); }
    std::size_t written() const { return static_cast<std::size_t>(p_ - out_.data()); }

    // Makes sure of kSlack bytes of room for the unchecked puts that follow.
    void checkpoint() { room(0); }
    // The same for n bytes more than that.
    void ensure(std::size_t n) { room(n); }
    // Where the next byte goes, for a run of unchecked puts through a cursor of
    // the caller's own (which the compiler keeps in a register); moveTo ends it.
    std::uint8_t* cursor() const { return p_; }
    void moveTo(std::uint8_t* p) {
        assert(p >= p_ && p <= end_);
        p_ = p;
    }
    static std::uint8_t* put32(std::uint8_t* p, std::int32_t v) {
        std::memcpy(p, &v, 4);
        return p + 4;
    }
    // Unchecked: within the room a checkpoint or a checked write left.
    void put8(std::uint8_t b) {
        assert(p_ < end_);
        *p_++ = b;
    }
    void put8(RecordType r) { put8(static_cast<std::uint8_t>(r)); }
    void put32(std::int32_t v) {
        assert(end_ - p_ >= 4);
        std::memcpy(p_, &v, 4);
        p_ += 4;
    }
    void put32(float v) {
        assert(end_ - p_ >= 4);
        std::memcpy(p_, &v, 4);
        p_ += 4;
    }

    void u8(std::uint8_t b) {
        room(1);
        put8(b);
    }
    void u8(RecordType r) { u8(static_cast<std::uint8_t>(r)); }
    void raw4(const void* p) {
        room(4);
        std::memcpy(p_, p, 4);
        p_ += 4;
    }
    void i32(std::int32_t v) {
        room(4);
        put32(v);
    }
    // The first n bytes of a primitive's little-endian bits.
    void little(std::uint64_t bits, int n) {
        room(8);
        for (int k = 0; k < n; ++k)
            p_[k] = static_cast<std::uint8_t>(bits >> (8 * k));
        p_ += n;
    }
    void bytes(const std::vector<std::uint8_t>& b) {
        if (b.empty())
            return;
        room(b.size());
        std::memcpy(p_, b.data(), b.size());
        p_ += b.size();
    }
    // A text: its length in 7-bit groups, then its UTF-8 bytes.
    void str(std::string_view s) {
        room(5 + s.size());
        putStr(s);
    }
    // Unchecked: after ensure(5 + s.size()) or within the slack.
    void putStr(std::string_view s) {
        assert(static_cast<std::size_t>(end_ - p_) >= 5 + s.size());
        auto len = static_cast<std::uint32_t>(s.size());
        if (len < 0x80) [[likely]] {
            *p_++ = static_cast<std::uint8_t>(len);
        } else {
            do {
                std::uint8_t b = len & 0x7F;
                len >>= 7;
                *p_++ = len ? b | 0x80 : b;
            } while (len);
        }
        if (!s.empty())
            std::memcpy(p_, s.data(), s.size());
        p_ += s.size();
    }

    // --- records and their headers ---------------------------------------------
    void streamHeader(std::int32_t rootId) {
        u8(RecordType::SerializedStreamHeader);
        i32(rootId);
        i32(-1);
        i32(1);
        i32(0);
    }
    void binaryLibrary(std::int32_t id, std::string_view name) {
        u8(RecordType::BinaryLibrary);
        i32(id);
        str(name);
    }
    void objectString(std::int32_t id, std::string_view text) {
        room(10 + text.size());
        put8(RecordType::BinaryObjectString);
        put32(id);
        putStr(text);
    }
    void memberReference(std::int32_t id) {
        u8(RecordType::MemberReference);
        i32(id);
    }
    // An object whose class metadata the stream already holds under another id.
    void classWithId(std::int32_t id, std::int32_t metadataId) {
        u8(RecordType::ClassWithId);
        i32(id);
        i32(metadataId);
    }
    // ArraySinglePrimitive, ArraySingleString, ArraySingleObject or a
    // single-dimension, zero-based BinaryArray, up to its length.
    void arrayHeader(RecordType record, std::int32_t id, std::int32_t length) {
        u8(record);
        i32(id);
        if (record == RecordType::BinaryArray) {
            u8(0); // single, zero-based
            i32(1);
        }
        i32(length);
    }
    // Writes the nulls counted so far as one run, and starts counting anew.
    void flushNulls(std::int32_t& nulls) {
        if (nulls == 1) {
            u8(RecordType::ObjectNull);
        } else if (nulls > 1 && nulls < 256) {
            u8(RecordType::ObjectNullMultiple256);
            u8(static_cast<std::uint8_t>(nulls));
        } else if (nulls >= 256) {
            u8(RecordType::ObjectNullMultiple);
            i32(nulls);
        }
        nulls = 0;
    }

    // --- metadata --------------------------------------------------------------
    // What a type states beyond its binary type; streamLibrary maps a class's
    // library id to the id of its library record in this stream.
    template <class StreamLibrary> void typeInfo(const TypeInfo& t, StreamLibrary streamLibrary) {
        switch (t.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            u8(static_cast<std::uint8_t>(t.primitive));
            break;
        case BinaryType::SystemClass:
            str(t.className);
            break;
        case BinaryType::Class:
            str(t.className);
            i32(streamLibrary(t.libraryId));
            break;
        default:
            break;
        }
    }
    // A class's metadata as it follows the object id.
    template <class StreamLibrary> void classInfo(const ClassInfo& ci, StreamLibrary streamLibrary) {
        str(ci.name);
        i32(static_cast<std::int32_t>(ci.memberNames.size()));
        for (const auto& name : ci.memberNames)
            str(name);
        if (ci.hasTypes) {
            for (const TypeInfo& t : ci.memberTypes)
                u8(static_cast<std::uint8_t>(t.type));
            for (const TypeInfo& t : ci.memberTypes)
                typeInfo(t, streamLibrary);
        }
        if (!ci.system())
            i32(streamLibrary(ci.libraryId));
    }

private:
    void room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n + kSlack) [[unlikely]]
            grow(n + kSlack);
    }
    // Within the reserved room in small steps, beyond it by doubling.
    [[gnu::noinline]] void grow(std::size_t n) {
        constexpr std::size_t kStep = 1024;
        const std::size_t at = written();
        const std::size_t needed = at + n;
        if (needed <= out_.capacity())
            out_.resize(std::min(out_.capacity(), std::max(needed, out_.size() + kStep)));
        else
            out_.resize(std::max(out_.size() * 2, needed));
        rebase(at);
    }
    void rebase(std::size_t at) {
        p_ = out_.data() + at;
        end_ = out_.data() + out_.size();
    }

    std::vector<std::uint8_t>& out_;
    std::uint8_t* p_;
    std::uint8_t* end_;
};

} // namespace akk::nrbf

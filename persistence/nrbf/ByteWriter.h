#pragma once
// The stream's pieces as bytes: numbers, length-prefixed texts, record
// headers, runs of nulls and class metadata. The save writer, the graph writer
// and the schema's prepared metadata all write through it, so each piece of
// the format is spelled out once.
#include "persistence/nrbf/Nrbf.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace akk::nrbf {

static_assert(std::endian::native == std::endian::little, "numbers are copied as the stream stores them");

// Writes from the start of a byte vector, growing it in steps (every write
// first makes room for itself); finish() cuts it to what was written.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // Reserves room for the expected output up front. A vector used before
    // keeps its size: making it longer would zero bytes only to overwrite
    // them, and a cold buffer makes that cost more than the writing.
    void start(std::size_t expected) {
        if (out_.capacity() < expected)
            out_.reserve(expected);
    }
    void finish() { out_.resize(pos_); }

    void u8(std::uint8_t b) {
        room(1);
        out_[pos_++] = b;
    }
    void u8(RecordType r) { u8(static_cast<std::uint8_t>(r)); }
    void raw4(const void* p) {
        room(4);
        std::memcpy(out_.data() + pos_, p, 4);
        pos_ += 4;
    }
    void i32(std::int32_t v) { raw4(&v); }
    // The first n bytes of a primitive's little-endian bits.
    void little(std::uint64_t bits, int n) {
        room(8);
        for (int k = 0; k < n; ++k)
            out_[pos_ + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(bits >> (8 * k));
        pos_ += static_cast<std::size_t>(n);
    }
    void bytes(const std::vector<std::uint8_t>& b) {
        if (b.empty())
            return;
        room(b.size());
        std::memcpy(out_.data() + pos_, b.data(), b.size());
        pos_ += b.size();
    }
    // A text: its length in 7-bit groups, then its UTF-8 bytes.
    void str(std::string_view s) {
        auto len = static_cast<std::uint32_t>(s.size());
        room(5 + s.size());
        do {
            std::uint8_t b = len & 0x7F;
            len >>= 7;
            out_[pos_++] = len ? b | 0x80 : b;
        } while (len);
        if (!s.empty())
            std::memcpy(out_.data() + pos_, s.data(), s.size());
        pos_ += s.size();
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
        u8(RecordType::BinaryObjectString);
        i32(id);
        str(text);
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
        if (pos_ + n > out_.size()) [[unlikely]]
            grow(n);
    }
    // Within the reserved room in small steps, beyond it by doubling.
    [[gnu::noinline]] void grow(std::size_t n) {
        constexpr std::size_t kStep = 4096;
        const std::size_t needed = pos_ + n;
        if (needed <= out_.capacity())
            out_.resize(std::min(out_.capacity(), std::max(needed, out_.size() + kStep)));
        else
            out_.resize(std::max(out_.size() * 2, needed));
    }

    std::vector<std::uint8_t>& out_;
    std::size_t pos_ = 0;
};

} // namespace akk::nrbf

#pragma once
// The graph of the reference save, for tests that change it and write it
// again with the general graph writer (which writes as .NET does).
#include "persistence/nrbf/Nrbf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace akk::testing {

inline std::vector<std::uint8_t> vectorFile(const std::string& name) {
    std::ifstream in(std::string(AKK_VECTORS_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SampleGraph : public ::testing::Test {
protected:
    void SetUp() override {
        bytes_ = vectorFile("sample.acc");
        ASSERT_NO_FATAL_FAILURE(reread());
    }
    // Starts again from the unchanged save.
    void reread() {
        r_ = nrbf::read(bytes_.data(), bytes_.size());
        ASSERT_TRUE(r_.ok()) << r_.error;
    }
    nrbf::Graph& g() { return r_.graph; }
    // Where a node's member stands in the graph's values.
    std::uint32_t member(std::uint32_t node, std::string_view name) {
        const int i = g().nodes[node].classInfo->memberIndex(name);
        EXPECT_GE(i, 0) << name;
        return g().nodes[node].first + static_cast<std::uint32_t>(i);
    }
    // The node a value refers to.
    std::uint32_t target(std::uint32_t valueIndex) { return g().values[valueIndex].node; }
    std::vector<std::uint8_t> written() {
        std::vector<std::uint8_t> out;
        nrbf::write(g(), out);
        return out;
    }

    std::vector<std::uint8_t> bytes_; // the save as stored
    nrbf::ReadResult r_;
};

} // namespace akk::testing

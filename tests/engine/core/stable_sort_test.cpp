#include "engine/core/stable_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovar {
namespace {

TEST(StableSortTest, SortsByTheKeyAndKeepsEqualOnesInTheirOrder) {
    struct Case {
        std::string Given;
        std::string Sorted;
    };
    // Letters sort by their case-blind key; equal keys keep their order.
    for (const Case& each :
         std::vector<Case>{{"", ""}, {"a", "a"}, {"cbA", "Abc"}, {"bBaAb", "aAbBb"}, {"dcba", "abcd"}}) {
        SCOPED_TRACE(each.Given);
        std::string items = each.Given;
        StableSortInPlace(std::span(items), [](char a, char b) { return std::tolower(a) < std::tolower(b); });
        EXPECT_EQ(items, each.Sorted);
    }
}

} // namespace
} // namespace kovar

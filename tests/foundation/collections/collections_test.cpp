/*
 * Tests a ring buffer, a range sort and a stack of objects of which one is active. The first two
 * work on plain values; the stack needs an engine, and its registration in the container before
 * the first Lamp is spawned.
 */
#include "foundation/collections/quick_sort_non_alloc.h"
#include "foundation/collections/ring_buffer.h"
#include "foundation/collections/single_object.h"
#include "foundation/injection/container.h"
#include "support/test_engine.h"

#include <gmock/gmock.h>

namespace kovar {
namespace {

std::string Items(const RingBuffer<char>& buffer) {
    std::string items;
    for (const char item : buffer) {
        items += item;
    }
    return items;
}

TEST(RingBuffer, AddingDropsTheOldestAndInsertingTheNewest) {
    RingBuffer<char> buffer(3);
    for (const char item : std::string("zzabc")) {
        buffer.Add(item);
    }
    EXPECT_EQ(Items(buffer), "abc");
    // A full buffer makes room by dropping c, its newest: abc becomes axb.
    buffer.Insert(1, 'x');
    EXPECT_EQ(Items(buffer), "axb");
    buffer.Remove('x');
    EXPECT_EQ(Items(buffer), "ab");
    // Set puts y in front of a and moves the rest up, so the size grows from 2 to 3.
    buffer.Set(0, 'y');
    EXPECT_EQ(Items(buffer), "yab");
    // At the end there is no newer item to drop, so the oldest goes: yab becomes abc.
    buffer.Insert(3, 'c');
    EXPECT_EQ(Items(buffer), "abc");

    EXPECT_THROW(buffer[3], std::out_of_range);
    EXPECT_THROW(RingBuffer<char>(0), std::invalid_argument);
    EXPECT_THROW(for (const char item : buffer) { buffer.Add(item); }, std::logic_error);
}

TEST(QuickSortNonAlloc, SortsJustTheRangeWhateverItsTies) {
    Random random(1);
    for (int size = 0; size < 200; ++size) {
        std::vector<int> items(size % 20 + 2);
        std::ranges::generate(items, [&] { return random.RangeInt(0, 6); });
        std::vector<int> expected = items;
        std::sort(expected.begin() + 1, expected.end() - 1);

        // Both bounds are inclusive. The first and last items stay outside, and when size % 20 is
        // 0 the range 1 to 0 is empty.
        QuickSortNonAlloc::Sort(items, 1, size % 20, std::compare_three_way());
        ASSERT_EQ(items, expected);
    }
    std::vector<float> unordered{2, NAN, 1, NAN, 0};
    QuickSortNonAlloc::Sort(unordered, 0, 4, std::compare_three_way()); // must end
}

TEST(SingleObjectStack, OnlyTheNewestIsActive) {
    struct Lamp : SingleObject<Lamp> {};
    TestEngine engine;
    ContainerHolder::Container().RegisterSingleton<SingleObjectStack<Lamp>>();
    SceneObject& first = Spawn<Lamp>().Object();
    SceneObject& second = Spawn<Lamp>().Object();
    SceneObject& third = Spawn<Lamp>().Object();
    EXPECT_FALSE(first.IsActive() || second.IsActive());

    // Taking out the middle one changes no active state; once third goes too, first is next.
    Destroy(second);
    engine.RunFrames();
    EXPECT_TRUE(third.IsActive() && !first.IsActive());
    Destroy(third);
    engine.RunFrames();
    EXPECT_TRUE(first.IsActive());
}

} // namespace
} // namespace kovar

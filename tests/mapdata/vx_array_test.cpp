/*
 * Tests VX_ARRAY, an array of fixed-size elements copied in and out through pointers. Init sets
 * the capacity and element size and empties the array. Append, Add and AppendSlot fill slots at
 * the end until the capacity is reached. Get, Set, RemoveAt and Swap ignore indices outside their
 * range. AppendUnique and FindOrAppend decide equality through the virtual Compare, which compares
 * bytes in the base class and ids in ById.
 */
#include "mapdata/vx_array.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Two fields, so that byte-wise equality (both must match) and id equality (value ignored) give
// different answers.
struct Item {
    int32_t id;
    int32_t value;
};

// Elements are equal when their ids are, whatever their values.
class ById : public VX_ARRAY {
  public:
    int32_t Compare(const void* a, const void* b) const override {
        // Negative, zero or positive as a's id is below, equal to or above b's.
        return static_cast<const Item*>(a)->id - static_cast<const Item*>(b)->id;
    }
};

// Reads every element below Count through Get and keeps only the ids, so order checks do not
// depend on values.
std::vector<int32_t> Ids(const VX_ARRAY& array) {
    std::vector<int32_t> ids;
    Item item{};
    for (int32_t i = 0; i < array.Count(); ++i) {
        EXPECT_EQ(array.Get(i, &item), 1);
        ids.push_back(item.id);
    }
    return ids;
}

// Each element gets value id * 10; a failing ASSERT here returns only from this helper, not from
// the test.
void Fill(VX_ARRAY& array, std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) {
        Item item{id, id * 10};
        ASSERT_EQ(array.Append(&item), 1);
    }
}

TEST(VxArray, GetAndSetStayInsideCountAndCapacity) {
    VX_ARRAY array;
    array.Init(3, sizeof(Item));
    Fill(array, {1, 2});
    Item item{9, 90};
    // Index 2 equals the count but is below the capacity of 3, so Set writes it; Get still refuses
    // it because the count stays 2.
    EXPECT_EQ(array.Set(2, &item), 1) << "the slot right after the last may be set";
    EXPECT_EQ(array.Count(), 2) << "Set never changes the count";
    EXPECT_EQ(array.Set(3, &item), 0);
    EXPECT_EQ(array.Set(-1, &item), 0);
    EXPECT_EQ(array.Get(2, &item), 0) << "slot 2 is beyond the count";
    EXPECT_EQ(array.Get(-1, &item), 0);
    EXPECT_EQ(array.Set(0, &item), 1);
    ASSERT_EQ(array.Get(0, &item), 1);
    EXPECT_EQ(item.id, 9);
    EXPECT_EQ(item.value, 90);
}

TEST(VxArray, FullArrayRefusesMore) {
    VX_ARRAY array;
    array.Init(2, sizeof(Item));
    Item item{1, 1};
    // Add returns the new element's index (0, then 1) and -1 when full, while Append returns 1 or
    // 0.
    EXPECT_EQ(array.Add(&item), 0);
    EXPECT_EQ(array.Add(&item), 1);
    EXPECT_EQ(array.Add(&item), -1);
    EXPECT_EQ(array.Append(&item), 0);
    EXPECT_EQ(array.Count(), 2);
}

TEST(VxArray, AppendSlotGivesTheNextSlotUntilFull) {
    VX_ARRAY array;
    array.Init(2, sizeof(Item));
    Fill(array, {1});
    // The slot counts as used at once, before anything is written into it, so the caller must fill
    // it.
    uint8_t* slot = array.AppendSlot();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(array.Count(), 2);
    const Item written{7, 70};
    std::memcpy(slot, &written, sizeof written);
    EXPECT_EQ(Ids(array), (std::vector<int32_t>{1, 7}));
    EXPECT_EQ(array.AppendSlot(), nullptr);
    EXPECT_EQ(array.Count(), 2);
}

TEST(VxArray, RemoveAtMovesTheRestDown) {
    VX_ARRAY array;
    array.Init(5, sizeof(Item));
    Fill(array, {1, 2, 3, 4});
    Item scratch{};
    array.RemoveAt(1, &scratch);
    EXPECT_EQ(Ids(array), (std::vector<int32_t>{1, 3, 4}));
    array.RemoveAt(2, &scratch);
    EXPECT_EQ(Ids(array), (std::vector<int32_t>{1, 3}));
    // After two removals the count is 2, so index 2 and index -1 both fall outside and leave the
    // array unchanged.
    array.RemoveAt(2, &scratch);
    array.RemoveAt(-1, &scratch);
    EXPECT_EQ(Ids(array), (std::vector<int32_t>{1, 3}));
}

TEST(VxArray, SwapExchangesTwoElements) {
    VX_ARRAY array;
    array.Init(5, sizeof(Item));
    Fill(array, {1, 2, 3});
    array.Swap(0, 2);
    EXPECT_EQ(Ids(array), (std::vector<int32_t>{3, 2, 1}));
    array.Swap(0, 3);  // beyond the count: nothing
    EXPECT_EQ(Ids(array), (std::vector<int32_t>{3, 2, 1}));
}

TEST(VxArray, UniqueAppendsUseTheVirtualCompare) {
    ById array;
    array.Init(3, sizeof(Item));
    Item a{7, 1};
    Item sameId{7, 2};
    Item other{8, 3};
    // Returns 1 whether it adds the element or finds an equal one already there, as sameId shows;
    // it returns 0 only when the element is new and the array is full, as for fourth below.
    EXPECT_EQ(array.AppendUnique(&a), 1);
    EXPECT_EQ(array.AppendUnique(&sameId), 1);
    EXPECT_EQ(array.Count(), 1) << "an element with the same id is there already";
    // Returns the index found or appended: 1 for id 8, 0 for id 7, 2 for id 9, and -1 once the
    // capacity of 3 is used up.
    EXPECT_EQ(array.FindOrAppend(&other), 1);
    EXPECT_EQ(array.FindOrAppend(&sameId), 0);
    Item third{9, 0};
    Item fourth{10, 0};
    EXPECT_EQ(array.FindOrAppend(&third), 2);
    EXPECT_EQ(array.FindOrAppend(&fourth), -1);
    EXPECT_EQ(array.AppendUnique(&fourth), 0);
    EXPECT_EQ(Ids(array), (std::vector<int32_t>{7, 8, 9}));
}

TEST(VxArray, BaseCompareIsOnBytes) {
    VX_ARRAY array;
    array.Init(3, sizeof(Item));
    Item a{7, 1};
    Item b{7, 2};
    EXPECT_EQ(array.AppendUnique(&a), 1);
    // a and b differ only in value, so the byte comparison sees two distinct elements.
    EXPECT_EQ(array.AppendUnique(&b), 1);
    EXPECT_EQ(array.Count(), 2);
}

TEST(VxArray, NoCapacityReportsOnStandardOutput) {
    VX_ARRAY empty;
    testing::internal::CaptureStdout();
    empty.Init(0, 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing was asked for";

    VX_ARRAY negative;
    testing::internal::CaptureStdout();
    // A negative capacity prints the memory message and leaves capacity 0, so every later Append
    // fails.
    negative.Init(-5, 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nVX_ARRAY: Not enough memory available.");
    EXPECT_EQ(negative.Capacity(), 0);
    int32_t x = 1;
    EXPECT_EQ(negative.Append(&x), 0);
}

TEST(VxArray, InitAgainEmptiesTheArray) {
    VX_ARRAY array;
    array.Init(2, sizeof(Item));
    Fill(array, {1, 2});
    array.Init(4, sizeof(Item));
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.Capacity(), 4);
}

}  // namespace

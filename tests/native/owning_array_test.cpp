/*
 * OwningArray holds its records through std::unique_ptr. These tests check that it destroys them
 * from last to first when it goes, and that Take hands one record out without destroying it while
 * the rest keep their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/owning_array.h"

using namespace quorvex;

namespace {

// Pushes its id onto the shared log when destroyed, which makes the order of destruction visible;
// the log must outlive every record.
struct Tracked {
    Tracked(int id, std::vector<int>& log) : id(id), log(log) {}
    ~Tracked() { log.push_back(id); }
    int id;
    std::vector<int>& log;
};

TEST(OwningArray, DestroysRecordsFromLastToFirst)
{
    std::vector<int> destroyed;
    {
        OwningArray<Tracked> array;
        for (int id = 1; id <= 4; ++id)
            array.Append(std::make_unique<Tracked>(id, destroyed));
        EXPECT_EQ(array.Size(), 4u);
        EXPECT_EQ(array[2].id, 3);
    }
    // The array went out of scope at the closing brace, so all four records are gone by now, the
    // last appended first.
    EXPECT_EQ(destroyed, (std::vector<int>{4, 3, 2, 1}));
}

TEST(OwningArray, TakeHandsOverOneRecordAndKeepsOrder)
{
    std::vector<int> destroyed;
    OwningArray<Tracked> array;
    for (int id = 1; id <= 3; ++id)
        array.Append(std::make_unique<Tracked>(id, destroyed));
    std::unique_ptr<Tracked> taken = array.Take(1);
    EXPECT_EQ(taken->id, 2);
    std::vector<int> order;
    for (const Tracked& record : array)
        order.push_back(record.id);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    // Nothing has been destroyed yet: the taken record lives on in taken, and records 1 and 3 are
    // still in the array.
    EXPECT_TRUE(destroyed.empty());
}

}  // namespace

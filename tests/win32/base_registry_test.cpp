// The shared registry helpers against Wine's real registry.
#include <gtest/gtest.h>

#include "base/registry.h"

using namespace quorvex;

namespace {

// Every key these tests make lies under this path below HKEY_CURRENT_USER, so one tree deletion
// removes them all.
const char kTestRoot[] = "Software\\QuorvexTest\\BaseRegistry";

class RegistryHelpers : public testing::Test {
protected:
    // Runs after each test, whether or not the tree exists, so no test sees keys another one left.
    void TearDown() override { DeleteRegistryTree(HKEY_CURRENT_USER, Text(kTestRoot)); }
};

TEST_F(RegistryHelpers, DefaultValuesRoundTrip)
{
    Text path = JoinPath(Text(kTestRoot), "Product");
    // The Product key does not exist before this call, so WriteDefaultValue must create it as it
    // writes.
    ASSERT_TRUE(WriteDefaultValue(HKEY_CURRENT_USER, path, Text("C:\\Program Files\\Tablet")));
    Text value;
    ASSERT_TRUE(ReadDefaultValue(HKEY_CURRENT_USER, path, value));
    EXPECT_EQ(value.str(), "C:\\Program Files\\Tablet");
    // A key that does not exist reads as false.
    EXPECT_FALSE(ReadDefaultValue(HKEY_CURRENT_USER, JoinPath(Text(kTestRoot), "Missing"), value));
}

TEST_F(RegistryHelpers, ValuesLongerThanTheLimitAreUnreadable)
{
    Text path = JoinPath(Text(kTestRoot), "Long");
    // A 300-character default value is stored. A read limited to 255 fails instead of truncating;
    // a limit of 400 returns all 300 characters.
    ASSERT_TRUE(WriteDefaultValue(HKEY_CURRENT_USER, path, Text(std::string(300, 'x'))));
    Text value;
    EXPECT_FALSE(ReadDefaultValue(HKEY_CURRENT_USER, path, value, 255));
    EXPECT_TRUE(ReadDefaultValue(HKEY_CURRENT_USER, path, value, 400));
    EXPECT_EQ(value.Length(), 300u);
}

TEST_F(RegistryHelpers, OpenNeverCreatesUnlessAsked)
{
    Text path = JoinPath(Text(kTestRoot), "Created\\Deep");
    // Opening with create set to false never makes the key. With true it makes both "Created" and
    // "Deep", and a plain open then succeeds.
    EXPECT_FALSE(OpenRegistryKey(HKEY_CURRENT_USER, path, false).IsOpen());
    EXPECT_TRUE(OpenRegistryKey(HKEY_CURRENT_USER, path, true).IsOpen());
    EXPECT_TRUE(OpenRegistryKey(HKEY_CURRENT_USER, path, false).IsOpen());
}

TEST_F(RegistryHelpers, DeleteTreeRemovesAllSubKeys)
{
    Text top = JoinPath(Text(kTestRoot), "Tree");
    for (const char* sub : {"a\\b\\c", "a\\d", "e"})
        ASSERT_TRUE(OpenRegistryKey(HKEY_CURRENT_USER, JoinPath(top, sub), true).IsOpen());
    ASSERT_TRUE(WriteDefaultValue(HKEY_CURRENT_USER, JoinPath(top, "a\\b\\c"), Text("v")));
    EXPECT_TRUE(DeleteRegistryTree(HKEY_CURRENT_USER, top));
    EXPECT_FALSE(OpenRegistryKey(HKEY_CURRENT_USER, top, false).IsOpen());
    // Deleting a tree that is already gone answers false.
    EXPECT_FALSE(DeleteRegistryTree(HKEY_CURRENT_USER, top));
}

TEST_F(RegistryHelpers, NamedStringValues)
{
    RegistryKey key = OpenRegistryKey(HKEY_CURRENT_USER, Text(kTestRoot), true);
    ASSERT_TRUE(key.IsOpen());
    // sizeof data counts the terminating NUL, which REG_SZ data carries.
    const char data[] = "C:\\Tools";
    ASSERT_EQ(RegSetValueExA(key.Get(), "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof data),
              ERROR_SUCCESS);
    DWORD number = 5;
    ASSERT_EQ(RegSetValueExA(key.Get(), "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                             sizeof number),
              ERROR_SUCCESS);
    Text value;
    EXPECT_TRUE(ReadStringValue(key.Get(), "Path", value, 256));
    EXPECT_EQ(value.str(), "C:\\Tools");
    // A REG_DWORD value is not accepted as a string, even with room to spare.
    EXPECT_FALSE(ReadStringValue(key.Get(), "Number", value, 256));
    EXPECT_FALSE(ReadStringValue(key.Get(), "Missing", value, 256));
}

TEST(RegistryKeyOwner, PredefinedRootsAreKnownInEveryWidth)
{
    // Each predefined root handle must be recognised. The handle's number is streamed so a failure
    // shows which one.
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_PERFORMANCE_DATA,
                      HKEY_CURRENT_CONFIG, HKEY_DYN_DATA, HKEY_PERFORMANCE_TEXT, HKEY_PERFORMANCE_NLSTEXT})
        EXPECT_TRUE(RegistryKey::IsPredefined(root)) << reinterpret_cast<ULONG_PTR>(root);
    // A handle from opening a subkey is not predefined, and neither is null.
    RegistryKey opened = OpenRegistryKey(HKEY_CURRENT_USER, Text("Software"), false);
    ASSERT_TRUE(opened.IsOpen());
    EXPECT_FALSE(RegistryKey::IsPredefined(opened.Get()));
    EXPECT_FALSE(RegistryKey::IsPredefined(nullptr));
}

// A RegistryKey that wraps a predefined root must leave it open when the owner is destroyed in the
// inner scope.
TEST(RegistryKeyOwner, ARootHeldByAnOwnerStaysUsable)
{
    { RegistryKey root(HKEY_CURRENT_USER); }
    // Had the owner closed the root, this process's handle to the user's
    // hive would be gone.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

}  // namespace

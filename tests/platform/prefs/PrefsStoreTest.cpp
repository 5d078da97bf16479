// Store semantics over both back ends: every value is read before Save, then again after a reopen.
#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/core/LogCapture.h"
#include "platform/prefs/PrefsBatch.h"
#include "tests/platform/prefs/StoreBackends.h"

namespace {

using prefs::PrefsStore;
using prefs::PrefsType;
using prefstest::BackendKind;

// Runs one set of expectations against an in-memory and an SQLite back end. SetUp makes a new back
// end per test, Store gives its current store, and Reopen gives a store that knows only what was
// committed. A typical test writes, reads back from memory, saves, reopens and reads again, so a
// fault in memory and one on disk show up at different lines. Later tests cover when a commit
// happens: batches, saves without changes and a full disk.
class PrefsStoreTest : public ::testing::TestWithParam<BackendKind> {
 protected:
  void SetUp() override { backend_ = prefstest::MakeBackend(GetParam()); }
  PrefsStore& Store() { return backend_->Store(); }
  PrefsStore& Reopen() { return backend_->Reopen(); }
  prefstest::StoreBackend& Backend() { return *backend_; }

 private:
  // Declared before the back end, so it still captures messages logged while the back end is torn
  // down.
  engine::LogCapture capture_{engine::LogCapture::Stderr::Silence};
  std::unique_ptr<prefstest::StoreBackend> backend_;
};

// The explicit size keeps embedded zero bytes, where a plain literal would end at the first one.
std::string Bytes(const char* data, std::size_t size) { return std::string(data, size); }

std::string OneMebibyte() {
  std::string s(1 << 20, '\0');
  // Gives 7, 138, 13 and so on. 131 is odd, so each run of 256 bytes holds every byte value once,
  // zero included, and a cut or altered copy does not compare equal.
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>((i * 131 + 7) & 0xff);
  return s;
}

TEST_P(PrefsStoreTest, IntsRoundTripExactly) {
  const std::int32_t values[] = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
  for (std::size_t i = 0; i < std::size(values); ++i) Store().SetInt("i" + std::to_string(i), values[i]);
  // The default 5 is not among the values, so a lost key cannot pass as a stored one.
  for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(Store().GetInt("i" + std::to_string(i), 5), values[i]);
  ASSERT_TRUE(Store().Save());
  PrefsStore& again = Reopen();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(again.GetInt("i" + std::to_string(i), 5), values[i]) << i;
  }
}

// Compares bit patterns because float equality would miss errors here: -0 equals 0, and a NaN does
// not equal itself. SQLite turns a NaN bound as a REAL into NULL, so the last pattern needs care
// in the back end.
TEST_P(PrefsStoreTest, FloatsKeepTheirBits) {
  const std::uint32_t bits[] = {
      0x3dcccccdu,  // 0.1f
      0x80000000u,  // -0
      0x00000001u,  // 1e-45, the smallest subnormal
      0x7f7fffffu,  // FLT_MAX
      0x7f800000u,  // +inf
      0xff800000u,  // -inf
      0x7fc00001u,  // a NaN with a payload
  };
  EXPECT_EQ(std::bit_cast<std::uint32_t>(0.1f), bits[0]);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(FLT_MAX), bits[3]);
  for (std::size_t i = 0; i < std::size(bits); ++i) Store().SetFloat("f" + std::to_string(i), std::bit_cast<float>(bits[i]));
  for (std::size_t i = 0; i < std::size(bits); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Store().GetFloat("f" + std::to_string(i), 9.0f)), bits[i]) << i;
  }
  ASSERT_TRUE(Store().Save());
  PrefsStore& again = Reopen();
  for (std::size_t i = 0; i < std::size(bits); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(again.GetFloat("f" + std::to_string(i), 9.0f)), bits[i]) << i;
    // Index 1 is the float alternative of the stored value, so the type must survive the reopen
    // along with the bits.
    EXPECT_EQ(again.Find("f" + std::to_string(i))->index(), 1u);
  }
}

TEST_P(PrefsStoreTest, StringsAndKeysAreByteExact) {
  const std::string values[] = {"", "a;b.c", "塗鴉", Bytes("a\0b", 3), "\xff\xfe", OneMebibyte()};
  // The empty string is a valid key, and so are bytes that are not UTF-8 or contain a zero.
  const std::string keys[] = {"", Bytes("k\0ey", 4), "\xff\xfe", "塗.鴉;", "__entity.X.__single.y",
                              "'); DROP TABLE prefs; --"};
  for (std::size_t i = 0; i < std::size(values); ++i) Store().SetString("s" + std::to_string(i), values[i]);
  for (std::size_t i = 0; i < std::size(keys); ++i) Store().SetString(keys[i], "v" + std::to_string(i));
  for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(Store().GetString("s" + std::to_string(i), "d"), values[i]);
  ASSERT_TRUE(Store().Save());
  PrefsStore& again = Reopen();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    const std::string read = again.GetString("s" + std::to_string(i), "d");
    EXPECT_EQ(read.size(), values[i].size()) << i;
    // A plain comparison keeps a failure from printing the whole mebibyte; the size check above
    // already gives a hint.
    EXPECT_TRUE(read == values[i]) << i;
  }
  for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(again.GetString(keys[i], "d"), "v" + std::to_string(i)) << i;
  // The hostile key is data: the table and every other row survive it.
  EXPECT_EQ(again.KeyCount(), std::size(values) + std::size(keys));
}

TEST_P(PrefsStoreTest, ReadsOfAnotherTypeGiveTheDefault) {
  Store().SetString("s", "12");
  Store().SetInt("i", 12);
  Store().SetFloat("f", 1.5f);
  Store().SetString("empty", "");
  struct Case {
    const char* key;
    std::int32_t intRead;
    float floatRead;
    std::string stringRead;
  };
  // There is no conversion between types: the string "12" read as an int gives -7, and the int 12
  // read as a float gives -7.0. A stored empty string is returned as such, while the missing key
  // gives "def".
  const Case cases[] = {{"s", -7, -7.0f, "12"}, {"i", 12, -7.0f, "def"}, {"f", -7, 1.5f, "def"},
                        {"missing", -7, -7.0f, "def"}, {"empty", -7, -7.0f, ""}};
  // Pass 0 reads unsaved values from memory and saves at its end; pass 1 reads the same table from
  // the reopened store.
  for (int pass = 0; pass < 2; ++pass) {
    PrefsStore& store = pass == 0 ? Store() : Reopen();
    for (const Case& c : cases) {
      EXPECT_EQ(store.GetInt(c.key, -7), c.intRead) << c.key;
      EXPECT_EQ(store.GetFloat(c.key, -7.0f), c.floatRead) << c.key;
      EXPECT_EQ(store.GetString(c.key, "def"), c.stringRead) << c.key;
    }
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("missing"));
    if (pass == 0) {
      ASSERT_TRUE(store.Save());
    }
  }
}

TEST_P(PrefsStoreTest, ASetReplacesTheTypeAndReadsSeeTheLatestWrite) {
  Store().SetInt("k", 3);
  ASSERT_TRUE(Store().Save());
  Store().SetString("k", "three");
  // The saved int must not show through once the key holds a string.
  EXPECT_EQ(Store().GetInt("k", -1), -1);
  EXPECT_EQ(Store().GetString("k"), "three");
  Store().SetFloat("k", 3.0f);
  EXPECT_EQ(Store().GetFloat("k"), 3.0f);
  ASSERT_TRUE(Store().Save());
  PrefsStore& again = Reopen();
  // The key had three types in turn but leaves one entry, of the last type written.
  ASSERT_EQ(again.Entries().size(), 1u);
  EXPECT_EQ(again.Entries()[0].Type(), PrefsType::Float);
}

TEST_P(PrefsStoreTest, EntriesAreSortedByKeyBytes) {
  for (const char* key : {"b", "\xff", "a", "B", "a\x01", ""}) Store().SetInt(key, 1);
  ASSERT_TRUE(Store().Save());
  std::vector<std::string> keys;
  for (const auto& e : Reopen().Entries()) keys.push_back(e.key);
  // Bytes compare as unsigned, so \xff comes last; as signed chars it would come before the
  // letters. "a" precedes "a\x01" because it is a prefix of it.
  EXPECT_EQ(keys, (std::vector<std::string>{"", "B", "a", "a\x01", "b", "\xff"}));
}

TEST_P(PrefsStoreTest, DeletesPersistAcrossAReopen) {
  Store().SetInt("a", 1);
  Store().SetInt("b", 2);
  Store().SetInt("c", 3);
  ASSERT_TRUE(Store().Save());
  Store().DeleteKey("a");
  EXPECT_FALSE(Store().HasKey("a"));
  ASSERT_TRUE(Store().Save());
  EXPECT_FALSE(Reopen().HasKey("a"));
  // Store is asked again after the reopen, as the back end now holds a different store.
  EXPECT_TRUE(Store().HasKey("b"));

  // The wipe and the new key are saved together. The wipe must reach the disk first, or it would
  // take d with it.
  Store().DeleteAll();
  Store().SetInt("d", 4);  // written after the wipe, in the same transaction
  EXPECT_EQ(Store().KeyCount(), 1u);
  ASSERT_TRUE(Store().Save());
  PrefsStore& again = Reopen();
  EXPECT_EQ(again.KeyCount(), 1u);
  EXPECT_EQ(again.GetInt("d"), 4);

  // A delete of a key set again before the save keeps the new value.
  again.DeleteKey("d");
  again.SetInt("d", 5);
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(Reopen().GetInt("d"), 5);
}

TEST_P(PrefsStoreTest, UnsavedChangesAreGoneAfterAReopen) {
  Store().SetInt("kept", 1);
  ASSERT_TRUE(Store().Save());
  Store().SetInt("lost", 2);
  // An unsaved delete is undone by the reopen just as an unsaved write is.
  Store().DeleteKey("kept");
  PrefsStore& again = Reopen();
  EXPECT_TRUE(again.HasKey("kept"));
  EXPECT_FALSE(again.HasKey("lost"));
}

TEST_P(PrefsStoreTest, ASaveWithNothingChangedRunsNoTransaction) {
  // Saving with nothing pending counts as success, although no commit is made.
  EXPECT_TRUE(Store().Save());
  EXPECT_EQ(Store().CommitCount(), 0u);
  Store().SetInt("a", 1);
  EXPECT_TRUE(Store().Save());
  EXPECT_TRUE(Store().Save());
  EXPECT_EQ(Store().CommitCount(), 1u);
}

// Five Save calls inside the three batches are only noted. The commit comes when the outermost
// batch closes, which is why the count is still 0 after inner and after middle.
TEST_P(PrefsStoreTest, NestedBatchesMakeOneCommit) {
  {
    prefs::PrefsBatch outer(Store());
    Store().SetInt("a", 1);
    Store().Save();
    {
      prefs::PrefsBatch middle(Store());
      Store().SetInt("b", 2);
      Store().Save();
      {
        prefs::PrefsBatch inner(Store());
        Store().SetInt("c", 3);
        Store().Save();
        Store().Save();
      }
      Store().Save();
      EXPECT_EQ(Store().CommitCount(), 0u);
    }
    EXPECT_EQ(Store().CommitCount(), 0u);
  }
  EXPECT_EQ(Store().CommitCount(), 1u);
  EXPECT_EQ(Store().BatchDepth(), 0);
  EXPECT_EQ(Reopen().KeyCount(), 3u);
}

TEST_P(PrefsStoreTest, ABatchLeftByAnExceptionStillCommits) {
  try {
    prefs::PrefsBatch outer(Store());
    prefs::PrefsBatch middle(Store());
    prefs::PrefsBatch inner(Store());
    for (int i = 0; i < 5; ++i) {
      Store().SetInt("k" + std::to_string(i), i);
      Store().Save();
    }
    // Unwinding closes inner, middle and outer in that order, and the last one makes the single
    // commit for the saves asked for before the throw.
    throw std::runtime_error("mid-operation");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Store().CommitCount(), 1u);
  EXPECT_EQ(Reopen().KeyCount(), 5u);
}

// Closing a batch is not a save in itself: with no Save call inside, the change stays pending.
TEST_P(PrefsStoreTest, ABatchWithoutASaveCommitsNothing) {
  {
    prefs::PrefsBatch batch(Store());
    Store().SetInt("a", 1);
  }
  EXPECT_EQ(Store().CommitCount(), 0u);
  EXPECT_TRUE(Store().HasPendingChanges());
}

TEST_P(PrefsStoreTest, AFailedCommitKeepsMemoryAndRetriesEverything) {
  Store().SetInt("before", 1);
  ASSERT_TRUE(Store().Save());
  Backend().SetDiskFull(true);
  Store().SetString("big", OneMebibyte());
  Store().DeleteKey("before");
  EXPECT_FALSE(Store().Save());
  // A second failure shows that the first did not drop the pending changes or report them as
  // written.
  EXPECT_FALSE(Store().Save());
  EXPECT_EQ(Store().GetString("big"), OneMebibyte());
  EXPECT_FALSE(Store().HasKey("before"));
  // Still the commit of "before": failed attempts are not counted.
  EXPECT_EQ(Store().CommitCount(), 1u);
  Backend().SetDiskFull(false);
  // One Save now carries both the large write and the delete, with no need to repeat either call.
  EXPECT_TRUE(Store().Save());
  EXPECT_EQ(Store().CommitCount(), 2u);
  PrefsStore& again = Reopen();
  EXPECT_EQ(again.GetString("big"), OneMebibyte());
  EXPECT_FALSE(again.HasKey("before"));
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreTest, ::testing::Values(BackendKind::Memory, BackendKind::Sqlite),
                         [](const ::testing::TestParamInfo<BackendKind>& p) {
                           // Becomes the suffix of the test name, so it has to be unique per back
                           // end and made of characters gtest accepts.
                           return prefstest::BackendName(p.param);
                         });

}  // namespace

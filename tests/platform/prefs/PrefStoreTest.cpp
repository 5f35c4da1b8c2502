/*
 * Checks the typed key-value store against the SQLite file it keeps. Four parameterized suites run
 * tables of cases through one body each: kinds, exact round trips, what counts as a change, and
 * the default folder. The plain tests cover commits, bad stored rows and folder creation. The
 * usual path is to write through one PrefStore, commit or destroy it, and open another on the same
 * folder, since the first would show its own uncommitted values. Where the file itself matters, a
 * raw connection to prefs.db plants a state or reads what was really written.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>

#include "PrefTestSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "support/TestPaths.h"

namespace {
using engine::PrefKind;
using engine::PrefStore;
using engine::PrefValue;

// Stores VALUE under KEY through the setter of its kind.
void store(PrefStore& prefs, const std::string& key, const PrefValue& value) {
    // The setter must follow the alternative the variant holds, because the setter alone decides
    // the stored kind. The last branch relies on string being the only alternative left: std::get
    // would throw for another one.
    if (const int* number = std::get_if<int>(&value)) {
        prefs.setInt(key, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        prefs.setFloat(key, *real);
    } else {
        prefs.setString(key, std::get<std::string>(value));
    }
}

// Float checks go through the bit pattern because == is wrong in both directions here: a NaN never
// equals itself, and -0.f equals 0.f although the two differ in the sign bit.
std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// ---- kinds, defaults, wrong-kind reads and kind replacement ----

struct KindCase {
    // Becomes the test's name suffix, so googletest needs it to be unique within the suite and
    // made of letters, digits or underscores.
    const char* name;
    std::vector<PrefValue> writes;    // in order, all to one key
    std::optional<PrefValue> result;  // what the key holds afterwards; none: missing
};

class PrefKinds : public ::testing::TestWithParam<KindCase> {
  protected:
    // Every read of "k" answers by the kind the key holds and the fallback otherwise.
    static void expectReads(const PrefStore& prefs, const std::optional<PrefValue>& held) {
        // At most one of the three pointers is non-null, and none is when the key is missing. Each
        // read below therefore expects the held value from one getter and the fallback from the
        // other two.
        const int* i = held ? std::get_if<int>(&*held) : nullptr;
        const float* f = held ? std::get_if<float>(&*held) : nullptr;
        const std::string* s = held ? std::get_if<std::string>(&*held) : nullptr;
        // No case stores -77, so getting it proves the fallback was used. With 1.5f held after an
        // int 5, this read must give -77: neither the old 5 nor a converted 1.
        EXPECT_EQ(prefs.getInt("k", -77), i ? *i : -77);
        EXPECT_EQ(prefs.getInt("k"), i ? *i : 0);
        EXPECT_EQ(bits(prefs.getFloat("k", 2.5f)), bits(f ? *f : 2.5f));
        EXPECT_EQ(bits(prefs.getFloat("k")), bits(f ? *f : 0.f));
        EXPECT_EQ(prefs.getString("k", "fallback"), s ? *s : "fallback");
        EXPECT_EQ(prefs.getString("k"), s ? *s : "");
    }
    // googletest builds a new fixture for each case, so a case starts with its own folder and sees
    // no rows of another.
    testsupport::TempDir dir;
};

TEST_P(PrefKinds, ReadsFollowTheLastWrittenKindInMemoryAndAfterReopen) {
    const KindCase& c = GetParam();
    {
        PrefStore prefs(dir.path);
        for (const PrefValue& value : c.writes) store(prefs, "k", value);
        expectReads(prefs, c.result);
        // Replacing a kind must replace the entry: an int 5 followed by a float 1.5 leaves one
        // entry, not one per kind. Without writes the list stays empty, and the commit below must
        // still succeed.
        ASSERT_EQ(prefs.list().size(), c.result ? 1u : 0u);
        ASSERT_TRUE(prefs.commit());
    }
    // The inner scope has closed the first store by now, so these answers can only come from the
    // file.
    PrefStore reopened(dir.path);
    expectReads(reopened, c.result);
    if (c.result) {
        EXPECT_EQ(reopened.list().at(0).kind, engine::kindOf(*c.result));
    }
}

INSTANTIATE_TEST_SUITE_P(
    PrefStore, PrefKinds,
    ::testing::Values(
        KindCase{"Missing", {}, std::nullopt}, KindCase{"Int", {PrefValue(7)}, PrefValue(7)},
        KindCase{"Float", {PrefValue(0.1f)}, PrefValue(0.1f)},
        KindCase{"String", {PrefValue(std::string("bus"))}, PrefValue(std::string("bus"))},
        KindCase{"EmptyStringIsStored", {PrefValue(std::string())}, PrefValue(std::string())},
        KindCase{"FloatReplacesInt", {PrefValue(5), PrefValue(1.5f)}, PrefValue(1.5f)},
        KindCase{"StringReplacesFloat",
                 {PrefValue(1.5f), PrefValue(std::string("x"))},
                 PrefValue(std::string("x"))},
        KindCase{"IntReplacesString", {PrefValue(std::string("5")), PrefValue(5)}, PrefValue(5)},
        KindCase{"LastOfOneKindWins", {PrefValue(1), PrefValue(2), PrefValue(3)}, PrefValue(3)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- exact round trip of values and keys, SQL text included ----

struct RoundTripCase {
    const char* name;
    std::string key;
    PrefValue value;
};

class PrefRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
  protected:
    testsupport::TempDir dir;
};

TEST_P(PrefRoundTrip, CommittedValueReadsBackExactlyAfterReopen) {
    const RoundTripCase& c = GetParam();
    {
        PrefStore prefs(dir.path);
        // A second row that key or value text could harm if it were run as SQL. A key such as
        // "k'); DELETE FROM prefs; --" must leave this row alone and add just one of its own,
        // hence the two entries expected below.
        prefs.setInt("neighbour", 1);
        store(prefs, c.key, c.value);
        ASSERT_TRUE(prefs.commit());
    }
    PrefStore reopened(dir.path);
    std::vector<engine::PrefEntry> entries = reopened.list();
    ASSERT_EQ(entries.size(), 2u) << "the table lost or gained rows";
    EXPECT_EQ(reopened.getInt("neighbour"), 1);
    // Each fallback differs from the values in the table, so a lost row or a changed kind fails
    // here instead of passing by chance.
    switch (engine::kindOf(c.value)) {
        case PrefKind::Int:
            EXPECT_EQ(reopened.getInt(c.key, -1), std::get<int>(c.value));
            break;
        case PrefKind::Float:
            EXPECT_EQ(bits(reopened.getFloat(c.key, -1.f)), bits(std::get<float>(c.value)));
            break;
        case PrefKind::String:
            EXPECT_EQ(reopened.getString(c.key, "<missing>"), std::get<std::string>(c.value));
            break;
    }
}

// The explicit length 3 keeps the NUL and the "b" after it. Built from the pointer alone, the
// string would end at the NUL and be just "a", and the cases using it would test nothing special.
const std::string kNulInside("a\0b", 3);

// The values sit where a conversion would lose something: the int limits, a float with no exact
// decimal form, the sign of zero, the smallest subnormal, and a NaN whose low bits 0x1234 must
// survive. The text cases hold quotes, SQL statements, an inner NUL and multi-byte UTF-8. The key
// "%_*" consists of LIKE and GLOB wildcards, so it must be matched literally.
INSTANTIATE_TEST_SUITE_P(
    PrefStore, PrefRoundTrip,
    ::testing::Values(
        RoundTripCase{"IntMin", "i", std::numeric_limits<int>::min()},
        RoundTripCase{"IntMax", "i", std::numeric_limits<int>::max()},
        RoundTripCase{"FloatTenth", "f", 0.1f}, RoundTripCase{"FloatNegativeZero", "f", -0.f},
        RoundTripCase{"FloatSmallestSubnormal", "f", std::numeric_limits<float>::denorm_min()},
        RoundTripCase{"FloatMax", "f", std::numeric_limits<float>::max()},
        RoundTripCase{"FloatInfinity", "f", -std::numeric_limits<float>::infinity()},
        RoundTripCase{"FloatNaN", "f", std::bit_cast<float>(0x7fc01234u)},
        RoundTripCase{"StringQuotesAndSemicolons", "s", std::string("it's \"a\"; b;")},
        RoundTripCase{"StringSqlText", "s", std::string("x'); DROP TABLE prefs; --")},
        RoundTripCase{"StringNulAndUtf8", "s", kNulInside + "\xc3\xa9\xe2\x82\xac"},
        RoundTripCase{"KeySqlText", "k'); DELETE FROM prefs; --", std::string("v")},
        RoundTripCase{"KeyQuotesAndSemicolons", "\"k\"; 'k'", 3},
        RoundTripCase{"KeyLikePattern", "%_*", 1.25f},
        RoundTripCase{"KeyNulInside", kNulInside, std::string("nul")}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what counts as a change ----

struct ChangeCase {
    const char* name;
    PrefValue committed;
    PrefValue written;
    bool isChange;
};

class PrefChanges : public ::testing::TestWithParam<ChangeCase> {
  protected:
    testsupport::TempDir dir;
};

// The first commit sets the baseline that the second write is compared with. The change is then
// judged twice: by the store's own pending flag, and from outside by whether the file was
// committed to.
TEST_P(PrefChanges, OnlyADifferentKindOrValueIsPendingAndWritten) {
    const ChangeCase& c = GetParam();
    PrefStore prefs(dir.path);
    store(prefs, "k", c.committed);
    ASSERT_TRUE(prefs.hasPendingChanges());
    ASSERT_TRUE(prefs.commit());
    ASSERT_FALSE(prefs.hasPendingChanges());

    // data_version of another connection moves only when someone commits.
    preftest::RawDb watcher(dir.path / "prefs.db");
    // SQLite's data_version values can be compared only when read on the same connection, so the
    // watcher stays open across the second write and is asked again at the end.
    std::string before = watcher.text("PRAGMA data_version");
    store(prefs, "k", c.written);
    EXPECT_EQ(prefs.hasPendingChanges(), c.isChange);
    // Succeeds for unchanged values too, where there is nothing to write. The data_version check
    // below tells that apart from a needless write.
    EXPECT_TRUE(prefs.commit());
    EXPECT_FALSE(prefs.hasPendingChanges());
    EXPECT_EQ(watcher.text("PRAGMA data_version") != before, c.isChange);
}

// NaN after the same NaN is no change, while -0.f after 0.f is one, so plain float comparison
// would get both cases wrong. Equal numbers of different kinds, 1 and 1.f, also count as a change
// because the kind is stored with the value.
INSTANTIATE_TEST_SUITE_P(
    PrefStore, PrefChanges,
    ::testing::Values(ChangeCase{"SameInt", 5, 5, false},
                      ChangeCase{"SameString", std::string("a"), std::string("a"), false},
                      ChangeCase{"SameFloat", 0.25f, 0.25f, false},
                      ChangeCase{"SameNaN", std::nanf(""), std::nanf(""), false},
                      ChangeCase{"OtherInt", 5, 6, true},
                      ChangeCase{"NegativeZeroAfterZero", 0.f, -0.f, true},
                      ChangeCase{"IntToEqualFloat", 1, 1.f, true},
                      ChangeCase{"StringToEqualInt", std::string("1"), 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreCommit, WritingBackTheCommittedValueCancelsThePendingChange) {
    testsupport::TempDir dir;
    PrefStore prefs(dir.path);
    prefs.setInt("UserCash", 100);
    ASSERT_TRUE(prefs.commit());
    prefs.setInt("UserCash", 250);
    EXPECT_TRUE(prefs.hasPendingChanges());
    // Pending means different from the last commit, not touched since then: 100 is committed, 250
    // makes the key pending, and 100 again leaves nothing to write.
    prefs.setInt("UserCash", 100);
    EXPECT_FALSE(prefs.hasPendingChanges());
    // A key that was never committed stays pending even when written twice alike.
    prefs.setFloat("BusSpeed", 3.f);
    // Repeating an uncommitted value must not cancel it. The comparison is with the committed
    // state, which has no BusSpeed yet, and not with the previous write.
    prefs.setFloat("BusSpeed", 3.f);
    EXPECT_TRUE(prefs.hasPendingChanges());
    EXPECT_TRUE(prefs.commit());
    EXPECT_FALSE(prefs.hasPendingChanges());
    EXPECT_TRUE(prefs.commit()) << "nothing pending is a successful commit";
}

TEST(PrefStoreCommit, OtherOpenersSeeCommittedValuesOnlyAndQuitCommitsTheRest) {
    testsupport::TempDir dir;
    {
        PrefStore game(dir.path);
        game.setInt("CurrentLevel", 3);
        game.setString("GameId", "first");
        ASSERT_TRUE(game.commit());
        // These two writes stay uncommitted while the second store is open: one changes a
        // committed key, the other adds a key. The second store must see the old 3 and no UserCash
        // at all.
        game.setInt("CurrentLevel", 4);
        game.setInt("UserCash", 2000);
        {
            PrefStore other(dir.path);
            EXPECT_EQ(other.getInt("CurrentLevel"), 3);
            EXPECT_EQ(other.getInt("UserCash", -1), -1);
            EXPECT_EQ(other.getString("GameId"), "first");
        }
        // Still visible at once to the writer itself.
        EXPECT_EQ(game.getInt("CurrentLevel"), 4);
    }
    // No commit call followed the last two writes, so finding 4 and 2000 here shows that
    // destroying the store commits what is pending.
    PrefStore next(dir.path);
    EXPECT_EQ(next.getInt("CurrentLevel"), 4);
    EXPECT_EQ(next.getInt("UserCash"), 2000);
}

TEST(PrefStoreCommit, AFailedWriteCommitsNothingAndIsRetriedWholeAtTheNextCommit) {
    testsupport::TempDir dir;
    PrefStore prefs(dir.path);
    preftest::RawDb raw(dir.path / "prefs.db");
    // The trigger belongs to the database, so it also fires for the store's own connection. ABORT
    // undoes only the failing statement and leaves the transaction open, so an empty table
    // afterwards shows that the store rolled back the earlier "a_first" row as well.
    ASSERT_EQ(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              SQLITE_OK);
    engine::Log::startCapture();
    prefs.setInt("a_first", 1);  // written before "poison" in the same transaction
    prefs.setInt("poison", 2);
    EXPECT_FALSE(prefs.commit());
    EXPECT_TRUE(prefs.hasPendingChanges());
    EXPECT_NE(preftest::capturedErrors().find("could not commit 2 changes: refused"),
              std::string::npos)
        << preftest::capturedErrors();
    EXPECT_EQ(raw.text("SELECT count(*) FROM prefs"), "0") << "half a commit reached the file";

    ASSERT_EQ(raw.exec("DROP TRIGGER refuse"), SQLITE_OK);
    prefs.setInt("later", 3);
    EXPECT_TRUE(prefs.commit());
    EXPECT_FALSE(prefs.hasPendingChanges());
    // The two refused changes and the one made after the failure arrive together. The inner query
    // sorts by key, which puts "later" between the two older ones.
    EXPECT_EQ(raw.text("SELECT group_concat(key || '=' || value, ',') FROM "
                       "(SELECT key, value FROM prefs ORDER BY key)"),
              "a_first=1,later=3,poison=2");
    engine::Log::stopCapture();
}

TEST(PrefStoreFile, StoredRowsOfAnUnknownKindOrBadValueAreSkippedWithAnErrorLine) {
    testsupport::TempDir dir;
    {
        PrefStore prefs(dir.path);
        prefs.setInt("good", 1);
    }
    {
        preftest::RawDb raw(dir.path / "prefs.db");
        // Planted through SQL because the setters cannot produce such rows: an unknown kind name,
        // an int out of range and text under a float kind. 4294967296 is 2^32, so cutting it to 32
        // bits would quietly give 0 instead of an error.
        ASSERT_EQ(raw.exec("INSERT INTO prefs VALUES('odd kind', 'double', 1);"
                           "INSERT INTO prefs VALUES('too big', 'int', 4294967296);"
                           "INSERT INTO prefs VALUES('text float', 'float', 'x');"),
                  SQLITE_OK);
    }
    engine::Log::startCapture();
    PrefStore prefs(dir.path);
    EXPECT_EQ(prefs.list().size(), 1u);
    EXPECT_EQ(prefs.getInt("good"), 1);
    std::string errors = preftest::capturedErrors();
    // One bad row must not stop the loading of the others, and each skipped key has to be named in
    // quotes in the log.
    for (const char* key : {"odd kind", "too big", "text float"}) {
        EXPECT_NE(errors.find(std::string("\"") + key + "\""), std::string::npos) << errors;
    }
    // A game write replaces the bad row.
    prefs.setInt("too big", 2);
    EXPECT_TRUE(prefs.commit());
}

TEST(PrefStoreFile, MissingFoldersAreCreatedAndAFileInTheWayThrows) {
    testsupport::TempDir dir;
    {
        // Neither "a" nor "b" exists, so the whole chain of folders has to be created, not just
        // the last one.
        PrefStore prefs(dir.path / "a" / "b");
        prefs.setInt("k", 1);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path / "a" / "b" / "prefs.db"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path / "a" / "b" / "prefs.db.backup"));
    preftest::writeBytes(dir.path / "plain-file", "x");
    // Unlike a full disk, which leaves a store running unopened, a path that cannot be a folder is
    // reported by throwing. EXPECT_THROW also accepts derived types, so a
    // std::filesystem::filesystem_error would satisfy it.
    EXPECT_THROW(PrefStore(dir.path / "plain-file"), std::runtime_error);
    EXPECT_THROW(PrefStore(dir.path / "plain-file" / "below"), std::runtime_error);
}

// ---- the default folder ----

struct FolderCase {
    const char* name;
    const char* dataHome;  // nullptr: unset
    const char* home;
    const char* expected;
};

// The environment is shared by the whole process, so the fixture saves both variables and puts
// them back. Otherwise later tests would run with the made-up folders.
class PrefDefaultFolder : public ::testing::TestWithParam<FolderCase> {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied because the pointer from getenv may stop being valid once the
            // variable is set again. The optional keeps unset apart from set but empty, so that
            // TearDown can restore either state.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // googletest runs this after a failed assertion too, so a failing case does not leave its
    // values behind.
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    static void put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_P(PrefDefaultFolder, FollowsTheXdgDataHome) {
    const FolderCase& c = GetParam();
    put("XDG_DATA_HOME", c.dataHome);
    put("HOME", c.home);
    EXPECT_EQ(PrefStore::defaultFolder(), std::filesystem::path(c.expected));
}

// An empty or relative XDG_DATA_HOME counts as unset, as the XDG base directory rules ask, and the
// folder under HOME is used. "rel/dir" must therefore give /home/p/.local/share/busline, not a
// path that depends on the working directory.
INSTANTIATE_TEST_SUITE_P(
    PrefStore, PrefDefaultFolder,
    ::testing::Values(FolderCase{"DataHomeSet", "/data/x", "/home/p", "/data/x/busline"},
                      FolderCase{"DataHomeUnset", nullptr, "/home/p",
                                 "/home/p/.local/share/busline"},
                      FolderCase{"DataHomeEmpty", "", "/home/p", "/home/p/.local/share/busline"},
                      FolderCase{"DataHomeRelativeIsIgnored", "rel/dir", "/home/p",
                                 "/home/p/.local/share/busline"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Checks that typed settings written through CustomStoredSettings come back unchanged from the
 * text, integer and float entries that SettingsStore keeps. Each test starts with an emptied store
 * in a folder of its own. Values go in through WriteValue, may pass through Restart, which saves
 * and reloads the store, and come out through ReadValue with a default that differs from the
 * expected answer. Some tests also read or delete the raw entries, which pins down the stored
 * layout as well as the round trip.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/engine/runtime/Application.h"
#include "platform/storage/SettingsStore.h"
#include "save/settings/CustomStoredSettings.h"

using namespace qv::StoredSettingsExtension;
using engine::SettingsStore;

namespace {

class StoredSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs going on at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() /
                 ("qv_stored_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        // The path must be set before the reload, so that the store looks in the new folder.
        // DeleteAll then makes the starting point empty.
        SettingsStore::Reload();
        SettingsStore::DeleteAll();
    }
    void TearDown() override {
        // The store is static and outlives the fixture, so its entries are removed along with the
        // folder.
        SettingsStore::DeleteAll();
        std::filesystem::remove_all(folder);
    }
    // Written to the file and read back, as the next launch would.
    static void Restart() {
        // Saving has to come first: the reload is meant to take its values from the file, and an
        // unsaved value would not be there.
        ASSERT_TRUE(SettingsStore::Save());
        SettingsStore::Reload();
    }
    std::filesystem::path folder;
};

bool SameBits(double a, double b) {
    // Comparing with == would accept 0.0 for -0.0 and would reject a NaN against itself; comparing
    // bytes does neither.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(StoredSettings, DoublesRoundTripBitForBitThroughTheFile) {
    // These values strain both 32-bit halves. 0.1 is 0x3FB999999999999A, so its low half
    // 0x9999999A is negative as a signed integer; -0.0 has just the top bit of the high half set,
    // and denorm_min just the lowest bit of the low half.
    const double values[] = {1.5,
                             0.1,
                             -0.0,
                             -273.15,
                             3.141592653589793,
                             1e300,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             std::numeric_limits<double>::infinity(),
                             123456789012.345};
    int i = 0;
    for (double v : values)
        CustomStoredSettings::Double.WriteValue("d" + std::to_string(i++), v);
    Restart();
    i = 0;
    for (double v : values) {
        // 42.0 is not among the values, so a lost key cannot pass for a good read.
        const double read = CustomStoredSettings::Double.ReadValue("d" + std::to_string(i++), 42.0);
        EXPECT_TRUE(SameBits(read, v)) << v << " came back as " << read;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CustomStoredSettings::Double.WriteValue("nan", nan);
    // Only NaN-ness is checked here, not the exact bits, and without a restart in between.
    EXPECT_TRUE(std::isnan(CustomStoredSettings::Double.ReadValue("nan", 0)));
}

TEST_F(StoredSettings, DoubleHalvesLiveUnderTheirOwnKeys) {
    CustomStoredSettings::Double.WriteValue("best", 1.5); // 0x3FF8000000000000
    // The low half of 1.5 really is 0, so the default of -1 is what tells a stored zero from a
    // missing key.
    EXPECT_EQ(SettingsStore::GetInt("best-0", -1), 0);
    EXPECT_EQ(SettingsStore::GetInt("best-1", -1), 0x3FF80000);
    EXPECT_FALSE(SettingsStore::HasKey("best"));
    EXPECT_EQ(CustomStoredSettings::Double.ReadValue("never", 7.25), 7.25);
    // Only the low half decides presence; a lost high half reads as zero bits.
    SettingsStore::DeleteKey("best-1");
    // With best-0 still stored as 0 and the high half taken as 0, the bits make 0.0 and the
    // default 9 is not used.
    EXPECT_EQ(CustomStoredSettings::Double.ReadValue("best", 9), 0.0);
    SettingsStore::DeleteKey("best-0");
    EXPECT_EQ(CustomStoredSettings::Double.ReadValue("best", 9), 9.0);
}

TEST_F(StoredSettings, BoolsAreStoredIntegersAboveZero) {
    const struct {
        int stored;
        bool read;
    } cases[] = {{1, true}, {2, true}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        SettingsStore::SetInt("flag", c.stored);
        // The default is the opposite of the expected answer, so a read that fell back to it would
        // fail.
        EXPECT_EQ(CustomStoredSettings::Bool.ReadValue("flag", !c.read), c.read) << c.stored;
    }
    CustomStoredSettings::Bool.WriteValue("on", true);
    CustomStoredSettings::Bool.WriteValue("off", false);
    EXPECT_EQ(SettingsStore::GetInt("on", -5), 1);
    EXPECT_EQ(SettingsStore::GetInt("off", -5), 0);
    EXPECT_TRUE(CustomStoredSettings::Bool.ReadValue("missing", true));
}

TEST_F(StoredSettings, SimpleKindsRoundTripAndAbsentKeysGiveTheDefault) {
    CustomStoredSettings::Int.WriteValue("level", -12);
    CustomStoredSettings::Float.WriteValue("volume", 0.35f);
    // The quotes and the non-ASCII letter check that the file format escapes and encodes text
    // without loss.
    CustomStoredSettings::String.WriteValue("name", "Ana \"Ö\"");
    CustomStoredSettings::String.WriteValue("empty", "");
    Restart();
    EXPECT_EQ(CustomStoredSettings::Int.ReadValue("level", 3), -12);
    EXPECT_FLOAT_EQ(CustomStoredSettings::Float.ReadValue("volume", 1), 0.35f);
    EXPECT_EQ(CustomStoredSettings::String.ReadValue("name", "x"), "Ana \"Ö\"");
    EXPECT_EQ(CustomStoredSettings::String.ReadValue("empty", "x"), "") << "a stored empty text is present";
    EXPECT_EQ(CustomStoredSettings::Int.ReadValue("nope", 3), 3);
    EXPECT_FLOAT_EQ(CustomStoredSettings::Float.ReadValue("nope", 0.5f), 0.5f);
    EXPECT_EQ(CustomStoredSettings::String.ReadValue("nope", "dflt"), "dflt");
}

} // namespace

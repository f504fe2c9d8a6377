/*
 * Checks recovery storage that is the same on every platform. A Recovery must survive
 * recovery_bytes then recovery_from unchanged, and recovery_from must reject every damaged byte
 * string given here. On disk, a recovery can be written, replaced, read back and removed, and a
 * damaged file must be reported.
 */
#include "recovery/recovery_store.hpp"

#include "recovery_samples.hpp"
#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::RecoveryOnDisk;
using tests::sample;
using tests::write_bytes;

// The cases cover a mission path with control characters and percent signs, a negative time, and a
// Recovery left at its defaults except for the owner.
TEST(RecoveryBytes, ComeBackAsTheSameRecovery) {
    Recovery odd = sample;
    // A path may hold line ends and percent signs; a table may be empty.
    odd.mission = "/tmp/a\nb%41\r\x7f/Cc01.ota";
    odd.changed_at = -1;
    Recovery owner_alone;
    owner_alone.owner = "x";
    for (const Recovery& recovery : {sample, odd, owner_alone})
        EXPECT_EQ(recovery_from(recovery_bytes(recovery)), recovery);
}

struct DamageCase {
    const char* name;
    std::string bytes;
};

class DamagedRecovery : public ::testing::TestWithParam<DamageCase> {};

// recovery_from yields nothing testable as true for any damaged input.
TEST_P(DamagedRecovery, IsNotARecovery) {
    EXPECT_FALSE(recovery_from(GetParam().bytes));
}

std::string sample_bytes() {
    return recovery_bytes(sample);
}

// Replaces only the first occurrence of from, so each case needs text found in the sample's bytes.
std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
    return bytes.replace(bytes.find(from), from.size(), to);
}

// One byte too few or too many in the table must be refused, so the table's length is recorded and
// checked. A cut header, another format number, an empty owner, an owner holding "../", a
// non-numeric time, a broken percent escape or a renamed field must each be refused too.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedRecovery,
    ::testing::Values(
        DamageCase{"Empty", ""},
        DamageCase{"TableCutShort", sample_bytes().substr(0, sample_bytes().size() - 1)},
        DamageCase{"TableTooLong", sample_bytes() + "x"},
        DamageCase{"HeaderCutShort", sample_bytes().substr(0, 40)},
        DamageCase{"AnotherFormat", replaced(sample_bytes(), "recovery 1", "recovery 2")},
        DamageCase{"NoOwner", replaced(sample_bytes(), "owner 0123abcd", "owner ")},
        DamageCase{"OwnerWithAPath", replaced(sample_bytes(), "0123abcd", "../x")},
        DamageCase{"TimeNotANumber", replaced(sample_bytes(), "1718000000", "soon")},
        DamageCase{"BrokenEscape", replaced(sample_bytes(), "/home", "%4")},
        DamageCase{"FieldsInAnotherOrder",
                   replaced(sample_bytes(), "mission /home", "missions /home")}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading a missing file succeeds with no recovery. A second write replaces the first and leaves
// one entry in the folder, so no temporary file stays behind. Removing the recovery twice succeeds
// both times.
TEST_F(RecoveryOnDisk, IsWrittenReadAndRemoved) {
    ASSERT_TRUE(prepare_private_folder(file_.parent_path()).ok());
    std::optional<Recovery> read;
    ASSERT_TRUE(read_recovery(file_, read).ok());
    EXPECT_FALSE(read) << "no file, no recovery";

    ASSERT_TRUE(write_recovery(file_, sample).ok());
    ASSERT_TRUE(read_recovery(file_, read).ok());
    EXPECT_EQ(read, sample);

    Recovery newer = sample;
    newer.table = "a=2;\r\n";
    ASSERT_TRUE(write_recovery(file_, newer).ok());
    ASSERT_TRUE(read_recovery(file_, read).ok());
    EXPECT_EQ(read, newer);
    EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), fs::directory_iterator()),
              1)
        << "nothing is left beside the recovery file";

    ASSERT_TRUE(remove_recovery(file_).ok());
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(remove_recovery(file_).ok()) << "a file already gone is no failure";
}

TEST_F(RecoveryOnDisk, ADamagedFileIsAFailureThatNamesIt) {
    fs::create_directories(file_.parent_path());
    write_bytes(file_, recovery_bytes(sample).substr(0, 60));
    // Starts out holding the sample so the test can see the failed read clear it.
    std::optional<Recovery> read = sample;
    bool is_damaged = false;
    // The optional third argument reports that the file exists but cannot be decoded.
    const Status damaged = read_recovery(file_, read, &is_damaged);
    ASSERT_FALSE(damaged.ok());
    EXPECT_NE(damaged.message().find(file_.string()), std::string::npos) << damaged.message();
    EXPECT_FALSE(read);
    EXPECT_TRUE(is_damaged);
}

} // namespace
} // namespace kestrel

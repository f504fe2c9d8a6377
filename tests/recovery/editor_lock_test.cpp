#include "recovery/editor_lock.hpp"
#include "recovery/recovery_store.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kestrel {
namespace {
namespace fs = std::filesystem;

// A running editor's lock, and the lock file that an editor which has ended left behind.
class EditorLocks : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(prepare_private_folder(folder_).ok());
        ASSERT_TRUE(running_.take(folder_, "aaaa").ok());
        tests::write_bytes(lock_file(folder_, "bbbb"), "");
    }

    tests::TemporaryWinePrefix prefix_;
    fs::path folder_ = lock_folder_for(prefix_.recovery_folder());
    EditorLock running_;
};

TEST_F(EditorLocks, AskingWhetherAnEditorRunsRemovesNothing) {
    EXPECT_TRUE(editor_runs(folder_, "aaaa"));
    EXPECT_FALSE(editor_runs(folder_, "bbbb"));
    EXPECT_FALSE(editor_runs(folder_, "cccc"));
    EXPECT_TRUE(fs::exists(lock_file(folder_, "bbbb")));
    // Asking took nothing from the running editor.
    EXPECT_TRUE(editor_runs(folder_, "aaaa"));
}

TEST_F(EditorLocks, OnlyAnEndedEditorsLockIsRemoved) {
    remove_lock_of_ended_editor(folder_, "aaaa");
    remove_lock_of_ended_editor(folder_, "bbbb");
    remove_lock_of_ended_editor(folder_, "cccc");
    EXPECT_EQ(owners_with_locks(folder_), std::vector<std::string>{"aaaa"});
    EXPECT_TRUE(editor_runs(folder_, "aaaa"));
}

} // namespace
} // namespace kestrel

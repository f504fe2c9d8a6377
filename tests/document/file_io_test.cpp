/*
 * Checks replace_file and read_file on files in a temporary wine prefix's maps folder.
 * replace_file must write the new bytes, keep permissions and links, and create a missing file. On
 * failure it must leave the old bytes, with no other entry in the folder and a message naming the
 * file and the system's reason. read_file must refuse missing files, folders, pipes and devices,
 * naming the reason, and leave its output string as it was.
 */
#include "document/file_io.hpp"

#include "file_size_limit.hpp"
#include "temporary_missions.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using testing::read_bytes;
using testing::write_bytes;

// Counts the folder's direct entries; a count of 1 shows that nothing besides the file was left
// behind.
int entries_in(const fs::path& folder) {
    return static_cast<int>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Each test gets its own prefix, with Cc01.ota already holding old_bytes_.
class ReplaceFile : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = prefix_.maps_folder() / "Cc01.ota";
        write_bytes(file_, old_bytes_);
    }

    // The old bytes still there, and nothing else in the folder.
    void expect_untouched() {
        EXPECT_EQ(read_bytes(file_), old_bytes_);
        EXPECT_EQ(entries_in(prefix_.maps_folder()), 1);
    }

    testing::TemporaryWinePrefix prefix_;
    fs::path file_;
    const std::string old_bytes_ = testing::numbered_lines(2000);
};

TEST_F(ReplaceFile, ReplacesTheContentsAndKeepsPermissions) {
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(replace_file(file_, "new\r\n").ok());
    EXPECT_EQ(read_bytes(file_), "new\r\n");
    EXPECT_EQ(fs::status(file_).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries_in(prefix_.maps_folder()), 1);
}

TEST_F(ReplaceFile, CreatesAMissingFile) {
    ASSERT_TRUE(replace_file(prefix_.maps_folder() / "Ac03.ota", "x\r\n").ok());
    EXPECT_EQ(read_bytes(prefix_.maps_folder() / "Ac03.ota"), "x\r\n");
}

TEST_F(ReplaceFile, WritesThroughALinkAndKeepsTheLink) {
    const fs::path link = prefix_.maps_folder() / "Link.ota";
    // replace_file must follow the link to file_ rather than put a plain file in the link's place.
    fs::create_symlink(file_, link);
    ASSERT_TRUE(replace_file(link, "new\r\n").ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_bytes(file_), "new\r\n");
}

TEST_F(ReplaceFile, AWriteThatFailsPartWayLeavesTheOldFile) {
    // A file-size limit makes the disk refuse bytes part way through, as a full disk would.
    const Status failed = [&] {
        // The limit lives only inside this lambda, so it is lifted before the checks read the
        // file; 100000 bytes exceed 4096, so the write fails part way.
        const testing::FileSizeLimit full_disk(4096);
        return replace_file(file_, std::string(100000, 'x'));
    }();

    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find(file_.string()), std::string::npos);
    EXPECT_NE(failed.message().find("File too large"), std::string::npos) << failed.message();
    expect_untouched();
}

TEST_F(ReplaceFile, AFolderThatCannotBeWrittenLeavesTheOldFile) {
    // With every write bit taken off the folder, no entry can be created or renamed in it, though
    // Cc01.ota's own permissions are unchanged.
    fs::permissions(prefix_.maps_folder(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Root writes anywhere, so the save runs in a child that gives up root first.
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    // The child's message comes back through the pipe. Exit 2 means it could not give up root, 1
    // that the save succeeded, and 0 that it failed as expected.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        // A child not running as root keeps its user; one running as root drops to another user
        // id.
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            ::_exit(2);
        const Status failed = replace_file(file_, "new\r\n");
        const std::string& message = failed.message();
        [[maybe_unused]] auto written = ::write(pipe_ends[1], message.data(), message.size());
        ::_exit(failed.ok() ? 1 : 0);
    }
    ::close(pipe_ends[1]);
    std::string message;
    char buffer[512];
    // Reads until the child's end of the pipe closes at _exit, then waits for its status.
    for (ssize_t count; (count = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(count));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save succeeded in a folder it cannot write";
    EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
    EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
    expect_untouched();
}

TEST(ReadFile, NamesTheFileAndTheReason) {
    const testing::TemporaryWinePrefix prefix;
    // Set before the reads; every refused read must leave it as "kept".
    std::string bytes = "kept";
    const Status missing = read_file(prefix.maps_folder() / "none.ota", bytes);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find("none.ota\": No such file or directory"), std::string::npos)
        << missing.message();
    const Status folder = read_file(prefix.maps_folder(), bytes);
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.message().find("Is a directory"), std::string::npos) << folder.message();
    // Reading a pipe would wait for a writer for ever.
    const fs::path pipe = prefix.maps_folder() / "pipe.ota";
    // A fifo exists as a path but is not a regular file, and opening it to read would block until
    // a writer came.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const Status not_a_file = read_file(pipe, bytes);
    ASSERT_FALSE(not_a_file.ok());
    EXPECT_NE(not_a_file.message().find("not a regular file"), std::string::npos);
    const Status device = read_file("/dev/zero", bytes);
    EXPECT_FALSE(device.ok()) << "a device that never ends is refused";
    EXPECT_EQ(bytes, "kept");
}

} // namespace
} // namespace kestrel

#include "storage/file_io.hpp"

#include "child_process.hpp"
#include "file_size_limit.hpp"
#include "replaced_file.hpp"
#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::entry_count;
using tests::read_bytes;
using ReplaceFile = tests::ReplaceFile;

TEST_F(ReplaceFile, ReplacesTheContentsAndKeepsPermissions) {
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(replace_file(file_, "new\r\n").ok());
    EXPECT_EQ(read_bytes(file_), "new\r\n");
    EXPECT_EQ(fs::status(file_).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entry_count(prefix_.maps_folder()), 1);
}

TEST_F(ReplaceFile, WritesThroughALinkAndKeepsTheLink) {
    const fs::path link = prefix_.maps_folder() / "Link.ota";
    fs::create_symlink(file_, link);
    ASSERT_TRUE(replace_file(link, "new\r\n").ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_bytes(file_), "new\r\n");
}

TEST_F(ReplaceFile, AWriteThatFailsPartWayLeavesTheOldFile) {
    // A file-size limit makes the disk refuse bytes part way through, as a full disk would.
    const Status failed = [&] {
        const tests::FileSizeLimit full_disk(4096);
        return replace_file(file_, std::string(100000, 'x'));
    }();

    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find(file_.string()), std::string::npos);
    EXPECT_NE(failed.message().find("File too large"), std::string::npos) << failed.message();
    expect_untouched();
}

TEST_F(ReplaceFile, AFolderThatCannotBeWrittenLeavesTheOldFile) {
    // Whoever saves reaches the file and may write it, but not its folder.
    for (fs::path folder = prefix_.maps_folder(); folder != prefix_.root().parent_path();
         folder = folder.parent_path())
        fs::permissions(folder, fs::perms::all);
    fs::permissions(prefix_.maps_folder(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::permissions(file_, fs::perms::all);
    // Root writes anywhere, so the save runs in a child that gives up root first.
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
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
    for (ssize_t count; (count = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(count));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save succeeded in a folder it cannot write";
    EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
    // The file alone would not tell the user why it cannot be saved.
    EXPECT_NE(message.find("the file itself can be written, but its folder \"" +
                           prefix_.maps_folder().string() + "\" cannot be written"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
    expect_untouched();
}

// An ACL as the kernel keeps it in system.posix_acl_*: a version, then tag, permissions and id
// of each entry. This one lets user 1234 read besides the owner.
std::string acl_letting_user_1234_read(std::uint16_t owner_permissions) {
    struct Entry {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t no_id = 0xffffffff;
    const Entry entries[] = {{0x01, owner_permissions, no_id}, // the owner
                             {0x02, 4, 1234},                  // user 1234
                             {0x04, 4, no_id},                 // the owning group
                             {0x10, 4, no_id},                 // the mask
                             {0x20, 0, no_id}};                // others
    const std::uint32_t version = 2;
    std::string bytes(reinterpret_cast<const char*>(&version), sizeof version);
    for (const Entry& entry : entries)
        bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    return bytes;
}

std::string attribute(const fs::path& file, const char* name) {
    char value[256];
    const ssize_t size = ::getxattr(file.c_str(), name, value, sizeof value);
    return size < 0 ? std::string() : std::string(value, static_cast<std::size_t>(size));
}

TEST_F(ReplaceFile, KeepsExtendedAttributesAndTheAccessList) {
    const std::string acl = acl_letting_user_1234_read(6);
    if (::setxattr(file_.c_str(), "user.kestrel-test", "kept", 4, 0) != 0 ||
        ::setxattr(file_.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "this file system takes no extended attributes: " << std::strerror(errno);
    const std::string acl_before = attribute(file_, "system.posix_acl_access");
    const auto permissions_before = fs::status(file_).permissions();

    ASSERT_TRUE(replace_file(file_, "new\r\n").ok());
    EXPECT_EQ(read_bytes(file_), "new\r\n");
    EXPECT_EQ(attribute(file_, "user.kestrel-test"), "kept");
    EXPECT_EQ(attribute(file_, "system.posix_acl_access"), acl_before);
    EXPECT_EQ(fs::status(file_).permissions(), permissions_before);
}

// A new file takes the folder's default ACL; the mission had none and keeps having none.
TEST_F(ReplaceFile, TakesNoAccessListFromTheFolder) {
    const std::string acl = acl_letting_user_1234_read(7);
    if (::setxattr(prefix_.maps_folder().c_str(), "system.posix_acl_default", acl.data(),
                   acl.size(), 0) != 0)
        GTEST_SKIP() << "this file system takes no ACLs: " << std::strerror(errno);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(replace_file(file_, "new\r\n").ok());
    EXPECT_EQ(attribute(file_, "system.posix_acl_access"), "");
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A user who may write the mission through its group, but cannot give files away, saves it: the
// new file is the user's own, but stays in the mission's group.
TEST_F(ReplaceFile, KeepsTheGroupWhenTheOwnerCannotBeKept) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the mission to another user to begin with";
    constexpr uid_t owner = 4321;
    constexpr gid_t group = 4322;
    constexpr uid_t saver = 65534;
    ASSERT_EQ(::chown(file_.c_str(), owner, group), 0);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::group_write | fs::perms::others_read);
    for (fs::path folder = prefix_.maps_folder(); folder != prefix_.root().parent_path();
         folder = folder.parent_path())
        fs::permissions(folder, fs::perms::all);

    const tests::ChildEnd end = tests::run_in_child([&]() -> tests::Texts {
        if (::setgroups(1, &group) != 0 || ::setgid(saver) != 0 || ::setuid(saver) != 0)
            return {"cannot become another user"};
        const Status saved = replace_file(file_, "new\r\n");
        return {saved.ok() ? "" : saved.message()};
    });
    ASSERT_EQ(end.texts, tests::Texts{""});

    struct stat saved {};
    ASSERT_EQ(::stat(file_.c_str(), &saved), 0);
    EXPECT_EQ(read_bytes(file_), "new\r\n");
    EXPECT_EQ(saved.st_uid, saver);
    EXPECT_EQ(saved.st_gid, group);
    EXPECT_EQ(saved.st_mode & 07777, 0664u);
}

// Another user's write drops set-user-ID and set-group-ID bits; so must another user's save,
// which cannot keep the owner.
TEST_F(ReplaceFile, DropsSetIdBitsWhenTheOwnerIsNotKept) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the mission to another user to begin with";
    constexpr uid_t owner = 4321;
    constexpr gid_t group = 4322;
    constexpr uid_t saver = 65534;
    ASSERT_EQ(::chown(file_.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 06775), 0);
    for (fs::path folder = prefix_.maps_folder(); folder != prefix_.root().parent_path();
         folder = folder.parent_path())
        fs::permissions(folder, fs::perms::all);

    const tests::ChildEnd end = tests::run_in_child([&]() -> tests::Texts {
        if (::setgroups(1, &group) != 0 || ::setgid(saver) != 0 || ::setuid(saver) != 0)
            return {"cannot become another user"};
        const Status saved = replace_file(file_, "new\r\n");
        return {saved.ok() ? "" : saved.message()};
    });
    ASSERT_EQ(end.texts, tests::Texts{""});
    struct stat saved {};
    ASSERT_EQ(::stat(file_.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_uid, saver);
    EXPECT_EQ(saved.st_mode & 07777, 0775u);

    // The owner's own save keeps them.
    ASSERT_EQ(::chown(file_.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 06775), 0);
    ASSERT_TRUE(replace_file(file_, "newer\r\n").ok());
    ASSERT_EQ(::stat(file_.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 06775u);
}

// Another user who may write the mission saves it in a set-group-ID folder, where a new file
// takes the folder's group: that group's members could then read a mission they could not. The
// file is rewritten in place instead, and keeps its owner, group and permissions.
TEST_F(ReplaceFile, KeepsItsGroupInASetGroupIdFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the mission and the folder to other users";
    constexpr uid_t owner = 4321;
    constexpr gid_t group = 4322;
    constexpr gid_t folder_group = 4323;
    constexpr uid_t saver = 65534;
    for (fs::path folder = prefix_.maps_folder(); folder != prefix_.root().parent_path();
         folder = folder.parent_path())
        fs::permissions(folder, fs::perms::all);
    ASSERT_EQ(::chown(prefix_.maps_folder().c_str(), 0, folder_group), 0);
    ASSERT_EQ(::chmod(prefix_.maps_folder().c_str(), 02777), 0);
    ASSERT_EQ(::chown(file_.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0662), 0);

    const tests::ChildEnd end = tests::run_in_child([&]() -> tests::Texts {
        if (::setgroups(0, nullptr) != 0 || ::setgid(saver) != 0 || ::setuid(saver) != 0)
            return {"cannot become another user"};
        const Status saved = replace_file(file_, "new\r\n");
        return {saved.ok() ? "" : saved.message()};
    });
    ASSERT_EQ(end.texts, tests::Texts{""});
    struct stat saved {};
    ASSERT_EQ(::stat(file_.c_str(), &saved), 0);
    EXPECT_EQ(read_bytes(file_), "new\r\n");
    EXPECT_EQ(saved.st_gid, group) << "the folder's group may read the mission now";
    EXPECT_EQ(saved.st_uid, owner);
    EXPECT_EQ(saved.st_mode & 07777, 0662u);
    EXPECT_EQ(entry_count(prefix_.maps_folder()), 1);
}

// A file with several names is rewritten in place: it keeps its owner, permissions and
// attributes without copying them, even for a save by another user.
TEST_F(ReplaceFile, AFileWithSeveralNamesKeepsItsOwnerAndAttributes) {
    const fs::path other_name = prefix_.root() / "Other.ota";
    fs::create_hard_link(file_, other_name);
    ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
    const bool has_attribute = ::setxattr(file_.c_str(), "user.kestrel-test", "kept", 4, 0) == 0;
    struct stat before {};
    ASSERT_EQ(::stat(file_.c_str(), &before), 0);
    ASSERT_TRUE(replace_file(other_name, "new\r\n").ok());
    struct stat after {};
    ASSERT_EQ(::stat(file_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (has_attribute) {
        EXPECT_EQ(attribute(file_, "user.kestrel-test"), "kept");
    }
    EXPECT_EQ(read_bytes(file_), "new\r\n");
}

TEST(ReadFile, RefusesPipesAndDevices) {
    const tests::TemporaryWinePrefix prefix;
    std::string bytes = "kept";
    // Reading a pipe would wait for a writer for ever.
    const fs::path pipe = prefix.maps_folder() / "pipe.ota";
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

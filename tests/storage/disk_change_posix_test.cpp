#include "storage/disk_change.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace kestrel {
namespace {
namespace fs = std::filesystem;
using tests::read_bytes;
using tests::write_bytes;

const std::string original = "a=1;\r\nb=2;\r\n";

struct LinkCase {
    const char* name;
    bool loaded_through_link;
    // What happens at the mission's path between the load and the look before a save; copy holds
    // the same bytes as the mission.
    std::function<void(const fs::path& path, const fs::path& mission, const fs::path& copy)>
        meanwhile;
    DiskChange change;
    bool link_kept; // at the mission's path after the save
};

class LinkBeforeSaving : public ::testing::TestWithParam<LinkCase> {};

// A symbolic link put in the mission's place would receive the save unasked, even when what it
// points to holds the same bytes; the question names it, and Overwrite replaces it rather than
// write the file it points to, which may be any file of the user's.
TEST_P(LinkBeforeSaving, IsAChangeOnDiskAndIsNeverWrittenThrough) {
    const tests::TemporaryWinePrefix prefix;
    const fs::path mission = prefix.maps_folder() / "Cc01.ota";
    const fs::path copy = prefix.root() / "copy.ota";
    write_bytes(mission, original);
    write_bytes(copy, original);
    const fs::path path =
        GetParam().loaded_through_link ? prefix.maps_folder() / "Link.ota" : mission;
    if (GetParam().loaded_through_link)
        fs::create_symlink(mission, path);
    MissionFile loaded;
    ASSERT_TRUE(loaded.load_file(path).ok());
    loaded.document().set_line(1, "a=edited;");

    GetParam().meanwhile(path, mission, copy);
    const DiskLook look = look_at_disk(loaded);
    EXPECT_EQ(look.change, GetParam().change);
    if (GetParam().change == DiskChange::linked) {
        EXPECT_EQ(linked_at_path(loaded), copy);
        EXPECT_EQ(look.found.link, copy);
    }
    if (GetParam().change != DiskChange::none) {
        EXPECT_TRUE(loaded.save().is_changed_on_disk());
        EXPECT_EQ(read_bytes(copy), original);
        loaded.expect_disk_as(look.found, look.holds); // the user chose Overwrite
    }
    ASSERT_TRUE(loaded.save().ok());
    EXPECT_EQ(read_bytes(copy), original) << "written through a link put there meanwhile";
    EXPECT_EQ(read_bytes(path), "a=edited;\r\nb=2;\r\n");
    EXPECT_EQ(fs::is_symlink(path), GetParam().link_kept);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkBeforeSaving,
    ::testing::Values(LinkCase{"ReplacedByALinkToACopy", false,
                               [](const fs::path& path, const fs::path&, const fs::path& copy) {
                                   fs::remove(path);
                                   fs::create_symlink(copy, path);
                               },
                               DiskChange::linked, false},
                      LinkCase{"ALinkPointedAtACopy", true,
                               [](const fs::path& path, const fs::path&, const fs::path& copy) {
                                   fs::remove(path);
                                   fs::create_symlink(copy, path);
                               },
                               DiskChange::linked, false},
                      LinkCase{"ALinkReplacedByACopy", true,
                               [](const fs::path& path, const fs::path&, const fs::path& copy) {
                                   fs::remove(path);
                                   fs::copy_file(copy, path);
                               },
                               DiskChange::changed, false},
                      LinkCase{"ALinkLeftAsItWas", true,
                               [](const fs::path&, const fs::path&, const fs::path&) {},
                               DiskChange::none, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrel

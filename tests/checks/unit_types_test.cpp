/*
 * Checks UnitTypeCatalogue and the KnownUnitTypes sets it hands out. The tests cover which names
 * count as known without regard to case, how known_apart_from drops types found only in the
 * mission being checked, and the nearest-name suggestion. The fixture registers three empty
 * mission files with add_mission, keeps the index each call returns, and adds found types against
 * those indices, plus one listed type.
 */
#include "check_samples.hpp"

#include "temporary_wine_prefix.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace kestrel::tests {
namespace {

namespace fs = std::filesystem;

class UnitTypeCatalogueTest : public testing::Test {
  protected:
    // Each mission file exists before add_mission, and add_found takes the index that add_mission
    // returned.
    UnitTypeCatalogueTest() {
        folder_ = prefix_.maps_folder();
        fs::create_directories(folder_);
        for (const char* name : {"Cc01.ota", "Cc02.ota", "Cc03.ota"}) {
            write_bytes(folder_ / name, "");
            missions_.push_back(catalogue_.add_mission(folder_ / name));
        }
        catalogue_.add_found("CORAK", missions_[0]);
        catalogue_.add_found("CORAK", missions_[1]);
        catalogue_.add_found("CORKROG", missions_[2]); // only in the third
        catalogue_.add_found("CORKROG", missions_[2]);
        catalogue_.add_listed("armcom");
    }

    TemporaryWinePrefix prefix_;
    fs::path folder_;
    UnitTypeCatalogue catalogue_;
    std::vector<std::size_t> missions_;
};

// A name must match whole, with any case: a shorter prefix, a blank at either end, or an empty
// name is unknown.
TEST_F(UnitTypeCatalogueTest, KnowsTypesWithoutRegardToCase) {
    const KnownUnitTypes known = catalogue_.known();
    for (const char* type : {"CORAK", "corak", "CorAk", "ARMCOM", "CORKROG"})
        EXPECT_TRUE(known.knows(type)) << type;
    for (const char* type : {"CORA", "CORAK ", " CORAK", "", "ARM"})
        EXPECT_FALSE(known.knows(type)) << type;
}

// A misspelling saved into a mission is still found in that mission.
TEST_F(UnitTypeCatalogueTest, KnowsAMissionsOwnTypesOnlyFromTheOtherMissionsAndTheList) {
    // CORKROG was found only in Cc03, twice, so it is unknown apart from Cc03. CORAK from the
    // other missions and the listed ARMCOM stay known.
    const KnownUnitTypes for_third = catalogue_.known_apart_from(folder_ / "Cc03.ota");
    EXPECT_FALSE(for_third.knows("CORKROG"));
    EXPECT_TRUE(for_third.knows("CORAK"));
    EXPECT_TRUE(for_third.knows("ARMCOM"));
    // Found in two missions, it is known to each of them.
    EXPECT_TRUE(catalogue_.known_apart_from(folder_ / "Cc01.ota").knows("CORAK"));
    // The same file under another spelling of its path.
    EXPECT_FALSE(catalogue_.known_apart_from(folder_ / "." / "Cc03.ota").knows("CORKROG"));
    // A mission that was not scanned knows every type.
    EXPECT_TRUE(catalogue_.known_apart_from(folder_ / "Cc09.ota").knows("CORKROG"));
}

// CORKROGXX is two letters off and gets a suggestion, while CORKROGXXX is three off and gets none.
// Apart from Cc03, CORKROG is unknown, so CORKROGG gets no suggestion.
TEST_F(UnitTypeCatalogueTest, SuggestsTheNearestTypeWithinTwoLetters) {
    const KnownUnitTypes known = catalogue_.known();
    EXPECT_EQ(known.nearest("CORAKK"), "CORAK");
    EXPECT_EQ(known.nearest("corac"), "CORAK");
    EXPECT_EQ(known.nearest("ARMCM"), "armcom"); // spelled as the list spells it
    EXPECT_EQ(known.nearest("CORKROGXX"), "CORKROG");
    EXPECT_EQ(known.nearest("CORKROGXXX"), std::nullopt);
    EXPECT_EQ(known.nearest("ZEPPELIN"), std::nullopt);
    EXPECT_EQ(known.nearest("AK"), std::nullopt); // too short to guess from
    EXPECT_EQ(catalogue_.known_apart_from(folder_ / "Cc03.ota").nearest("CORKROGG"), std::nullopt);
}

TEST_F(UnitTypeCatalogueTest, NamesEachTypeOnceAsFirstSpelled) {
    // Corak is the same type as CORAK, so it adds no name and CORAK keeps its first spelling.
    catalogue_.add_listed("Corak");
    EXPECT_EQ(catalogue_.names(), (std::vector<std::string>{"CORAK", "CORKROG", "armcom"}));
}

// A set built apart from the only mission holding CORAK is as empty as a default KnownUnitTypes.
TEST(UnitTypeCatalogue, KnowsNothingWhenEmptyOrWhenItsOnlyMissionIsTheOneChecked) {
    UnitTypeCatalogue catalogue;
    EXPECT_TRUE(catalogue.known().empty());
    EXPECT_TRUE(KnownUnitTypes().empty());
    EXPECT_FALSE(KnownUnitTypes().knows("CORAK"));
    const TemporaryWinePrefix prefix;
    fs::create_directories(prefix.maps_folder());
    write_bytes(prefix.maps_folder() / "Cc01.ota", "");
    catalogue.add_found("CORAK", catalogue.add_mission(prefix.maps_folder() / "Cc01.ota"));
    EXPECT_FALSE(catalogue.known().empty());
    EXPECT_TRUE(catalogue.known_apart_from(prefix.maps_folder() / "Cc01.ota").empty());
}

} // namespace
} // namespace kestrel::tests

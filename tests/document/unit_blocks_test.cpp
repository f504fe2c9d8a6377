/*
 * Tests the edits that duplicate, delete, copy between difficulties and paste units' blocks in a
 * mission. Each expected result is derived from a sample mission whose line numbers are known.
 * Parameterised runs repeat every edit in CR LF, LF and CR line ends, and with a last line left
 * open. Each change is applied, taken back and applied again. Further suites check that refused
 * changes say what and where and carry no edits. They also check that pasted text that is not
 * units' blocks is refused.
 */
#include "document/unit_blocks.hpp"

#include "unit_samples.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrel {
namespace {

using tests::concatenated;
using tests::Lines;
using tests::section_lines;
using tests::unit_block_lines;

// Line numbers are 1-based as in the document: the first inserted line becomes line before_line.
// Inserting at 47 in the sample puts new blocks where Easy's "}" stood and pushes it down.
Lines inserted(Lines lines, int before_line, const Lines& more) {
    lines.insert(lines.begin() + (before_line - 1), more.begin(), more.end());
    return lines;
}

// Removes count lines from 1-based first_line on; erased(sample, 8, 13) drops the whole 13-line
// block of Easy unit 0.
Lines erased(Lines lines, int first_line, int count) {
    const auto first = lines.begin() + (first_line - 1);
    lines.erase(first, first + count);
    return lines;
}

// Replaces a 1-based line, as the edits do with a unit count or a renumbered header.
Lines with_line(Lines lines, int line, std::string text) {
    lines[static_cast<std::size_t>(line - 1)] = std::move(text);
    return lines;
}

// Renumbers a block by rewriting its first line in the tab-indented header form the edits are
// expected to write.
Lines with_header(Lines block, std::string_view number) {
    block[0] = "\t[unit" + std::string(number) + "]";
    return block;
}

// Easy: its count at line 7, unit 0 (owner 1) at 8, unit 1 (owner 2) at 21, unit 2 (owner 3) at
// 34, "}" at 47. Medium, without a count: unit 1 at 50, unit 2 at 63, "}" at 76.
const Lines easy0 = unit_block_lines("0", 100, 200, "1");
const Lines easy1 = unit_block_lines("1", 300, 400, "2");
const Lines easy2 = unit_block_lines("2", 500, 600, "3");
const Lines medium1 = unit_block_lines("1", 700, 800, "4");
const Lines medium2 = unit_block_lines("2", 900, 1000, "5");

// Built anew on each call, so every expected result starts from an untouched copy.
Lines sample_lines() {
    return tests::mission_lines(
        {section_lines(0, concatenated({{"\tUnitCount=3;"}, easy0, easy1, easy2})),
         section_lines(1, concatenated({medium1, medium2}))});
}

// One way of ending lines. name labels the test instance, and end is put after each line. last_end
// says whether the final line gets it too.
struct LineEnds {
    const char* name;
    const char* end;
    bool last_end;
};

// crlf_open_end leaves the last line without CR LF, so every edit is checked on a file that ends
// that way.
const std::vector<LineEnds> line_ends{{"crlf", "\r\n", true},
                                      {"lf", "\n", true},
                                      {"cr", "\r", true},
                                      {"crlf_open_end", "\r\n", false}};

// Each change is checked against the lines expected, in the file's own line ends, and taken back
// to the bytes it started from, then made again.
class UnitBlocks : public ::testing::TestWithParam<LineEnds> {
  protected:
    MissionDocument document_of(const Lines& lines) const {
        return tests::document_of(lines, GetParam().end, GetParam().last_end);
    }

    // ASSERT_FALSE stops on a refusal and prints its message. The change is applied and checked,
    // then taken back to the starting bytes with no unsaved changes. It is applied again to show
    // the same edits replay after an undo.
    void expect_made(MissionDocument& document, const UnitsChange& change,
                     const Lines& expected) const {
        ASSERT_FALSE(change.refused()) << change.refusal;
        const std::string before = document.bytes();
        document.make_again(change.edits);
        EXPECT_EQ(document.bytes(), tests::joined(expected, GetParam().end, GetParam().last_end));
        document.take_back(change.edits);
        EXPECT_EQ(document.bytes(), before);
        EXPECT_FALSE(document.has_unsaved_changes());
        document.make_again(change.edits);
        EXPECT_EQ(document.bytes(), tests::joined(expected, GetParam().end, GetParam().last_end));
    }
};

// {34, 8, 34} names unit 2 twice and out of order, yet gives two copies in line order. Unit 0
// becomes unit3 at 47 and unit 2 becomes unit4 at 60, numbered after the last unit. The count goes
// from 3 to 5.
TEST_P(UnitBlocks, DuplicateUnitsAfterTheLastNumberedOn) {
    MissionDocument document = document_of(sample_lines());
    const UnitsChange change = duplicate_units(document, "Easy", {34, 8, 34}, nullptr);
    const Lines expected =
        with_line(inserted(sample_lines(), 47,
                           concatenated({with_header(easy0, "3"), with_header(easy2, "4")})),
                  7, "\tUnitCount=5;");
    expect_made(document, change, expected);
    EXPECT_EQ(change.added_units, (std::vector<int>{47, 60}));
}

TEST_P(UnitBlocks, DeleteUnitsAndNumberTheOthersOn) {
    MissionDocument document = document_of(sample_lines());
    const Lines expected = with_line(
        with_line(with_line(erased(sample_lines(), 8, 13), 7, "\tUnitCount=2;"), 8, "\t[unit0]"),
        21, "\t[unit1]");
    expect_made(document, delete_units(document, "Easy", {8}), expected);

    MissionDocument apart = document_of(sample_lines());
    expect_made(
        apart, delete_units(apart, "Easy", {34, 8}),
        with_line(with_line(erased(erased(sample_lines(), 34, 13), 8, 13), 7, "\tUnitCount=1;"), 8,
                  "\t[unit0]"));

    MissionDocument medium = document_of(sample_lines());
    expect_made(medium, delete_units(medium, "Medium", {50, 63}), erased(sample_lines(), 50, 26));
}

// Copies are numbered after the target's last unit, in source line order whatever the selection's
// order. Easy 0 and 1 become Medium 3 and 4 at 76, before Medium's "}". No count changes.
TEST_P(UnitBlocks, CopyUnitsToAnotherDifficulty) {
    MissionDocument document = document_of(sample_lines());
    const UnitsChange change = copy_units_to(document, "Easy", {21, 8}, "Medium");
    const Lines expected = inserted(
        sample_lines(), 76, concatenated({with_header(easy0, "3"), with_header(easy1, "4")}));
    expect_made(document, change, expected);
    EXPECT_EQ(change.added_units, (std::vector<int>{76, 89}));

    // Copying into Easy inserts before its "}" at 47 and raises its count from 3 to 4.
    MissionDocument upwards = document_of(sample_lines());
    const UnitsChange up = copy_units_to(upwards, "Medium", {63}, "Easy");
    expect_made(
        upwards, up,
        with_line(inserted(sample_lines(), 47, with_header(medium2, "3")), 7, "\tUnitCount=4;"));
    EXPECT_EQ(up.added_units, (std::vector<int>{47}));
}

// The text of units pasted into another mission, and a text from an editor in other line ends
// with blank lines around the blocks: owners and places are kept, numbers follow the section's.
TEST_P(UnitBlocks, PasteUnitsFromAText) {
    const MissionDocument source = document_of(sample_lines());
    const UnitsText copied = units_text(source, "Easy", {34, 21});
    ASSERT_TRUE(copied.refusal.empty()) << copied.refusal;
    // The copied text holds the blocks in line order, with LF line ends whatever the document
    // uses.
    EXPECT_EQ(copied.text, tests::joined(concatenated({easy1, easy2}), "\n"));

    MissionDocument document = document_of(sample_lines());
    const UnitsChange change = paste_units(document, "Medium", copied.text);
    expect_made(document, change,
                inserted(sample_lines(), 76,
                         concatenated({with_header(easy1, "3"), with_header(easy2, "4")})));
    EXPECT_EQ(change.added_units, (std::vector<int>{76, 89}));

    // The same block is typed with CR LF or lone CR ends and surrounded by blank and
    // whitespace-only lines. It is pasted without those lines, renumbered from 17 to 3, with its
    // owner 9 kept.
    for (const char* end : {"\r\n", "\r"}) {
        MissionDocument again = document_of(sample_lines());
        const std::string typed =
            "\n  \n" + tests::joined(unit_block_lines("17", 5, 6, "9"), end) + "\t\n\n";
        const UnitsChange pasted = paste_units(again, "Easy", typed);
        expect_made(again, pasted,
                    with_line(inserted(sample_lines(), 47,
                                       with_header(unit_block_lines("17", 5, 6, "9"), "3")),
                              7, "\tUnitCount=4;"));
    }
}

INSTANTIATE_TEST_SUITE_P(LineEnds, UnitBlocks, ::testing::ValuesIn(line_ends),
                         [](const auto& info) { return std::string(info.param.name); });

// A section of units without braces that ends the file, its last line without a line end: the
// file goes on ending so.
TEST(UnitBlocksAtTheEnd, KeepAFileEndingWithoutALineEnd) {
    const Lines lines =
        concatenated({{"\t[Schema 0]"}, unit_block_lines("0"), unit_block_lines("1")});
    MissionDocument document = tests::document_of(lines, "\r\n", false);
    // The duplicate lands after the last line as unit2, and the file still ends without a line
    // end.
    const UnitsChange duplicate = duplicate_units(document, "Easy", {2}, nullptr);
    ASSERT_FALSE(duplicate.refused()) << duplicate.refusal;
    document.make_again(duplicate.edits);
    EXPECT_EQ(document.bytes(),
              tests::joined(concatenated({lines, with_header(unit_block_lines("0"), "2")}), "\r\n",
                            false));
    document.take_back(duplicate.edits);

    const UnitsChange removal = delete_units(document, "Easy", {15});
    ASSERT_FALSE(removal.refused()) << removal.refusal;
    document.make_again(removal.edits);
    EXPECT_EQ(document.bytes(), tests::joined(tests::part_of(lines, 1, 14), "\r\n", false));
    document.take_back(removal.edits);
    EXPECT_EQ(document.bytes(), tests::joined(lines, "\r\n", false));
}

// told is a part the refusal must contain, not the whole message.
struct RefusalCase {
    const char* name;
    Lines lines;
    std::function<UnitsChange(const MissionDocument&)> change;
    const char* told;
};

Lines irregular_easy() {
    return tests::mission_lines({section_lines(0, concatenated({easy0, with_header(easy2, "2")})),
                                 section_lines(1, medium1)});
}

// A mission of the most lines the editor holds, Easy units first.
Lines full_mission() {
    // Here 700 blocks of 13 lines make 9100 lines. "// end" lines then fill the mission to
    // max_mission_lines, so one more 13-line block would make 10013.
    Lines body;
    for (int number = 0; number < 700; ++number) {
        const Lines block = unit_block_lines(std::to_string(number));
        body.insert(body.end(), block.begin(), block.end());
    }
    Lines lines = tests::mission_lines({section_lines(0, body)});
    lines.resize(max_mission_lines, "// end");
    return lines;
}

const std::vector<RefusalCase> refusal_cases{
    {"duplicate_in_an_irregular_section", irregular_easy(),
     [](const auto& d) { return duplicate_units(d, "Easy", {7}, nullptr); },
     "Nothing was duplicated. The Easy units have no unit 1: unit 0 (line 7) is followed by "
     "unit 2 (line 20)."},
    {"delete_in_an_irregular_section", irregular_easy(),
     [](const auto& d) { return delete_units(d, "Easy", {7}); }, "Nothing was deleted. The Easy"},
    {"paste_into_an_irregular_section", irregular_easy(),
     [](const auto& d) { return paste_units(d, "Easy", tests::joined(easy1, "\n")); },
     "Nothing was pasted. The Easy units have no unit 1"},
    {"copy_into_an_irregular_section", irregular_easy(),
     [](const auto& d) { return copy_units_to(d, "Medium", {36}, "Easy"); },
     "Nothing was copied. The Easy units have no unit 1"},
    {"a_line_that_is_no_unit", sample_lines(),
     [](const auto& d) {
         return delete_units(d, "Easy", {8, 9});
     },
     "Nothing was deleted. Line 9 is not the header of one of the Easy units."},
    {"a_unit_of_another_section", sample_lines(),
     [](const auto& d) { return duplicate_units(d, "Easy", {50}, nullptr); },
     "Line 50 is not the header of one of the Easy units."},
    {"no_unit", sample_lines(), [](const auto& d) { return delete_units(d, "Easy", {}); },
     "Nothing was deleted. No unit was chosen."},
    {"no_section", sample_lines(),
     [](const auto& d) { return duplicate_units(d, "Hard", {8}, nullptr); },
     "Nothing was duplicated. The mission has no line that ends with [Schema 2]."},
    {"the_same_difficulty", sample_lines(),
     [](const auto& d) { return copy_units_to(d, "Easy", {8}, "Easy"); },
     "Nothing was copied. The units are Easy units already: choose another difficulty."},
    {"an_empty_section",
     tests::mission_lines({section_lines(0, easy0), section_lines(1, {"\tUnitCount=0;"})}),
     [](const auto& d) { return copy_units_to(d, "Easy", {7}, "Medium"); },
     "The Medium section (line 21) holds no units: the editor cannot tell where units go in it "
     "or how they are numbered."},
    {"another_shape",
     tests::mission_lines(
         {section_lines(0, easy0), section_lines(1, with_line(medium1, 5, "\t\tX=700;"))}),
     [](const auto& d) { return copy_units_to(d, "Easy", {7}, "Medium"); },
     "The block of unit 0 of the Easy units (line 7) has \"XPos\" at line 11 where the Medium "
     "units' blocks have \"X\" (line 27)."},
    {"an_adjustment_refused", sample_lines(),
     [](const auto& d) {
         // An adjustment returning non-empty text refuses the duplicate with that text as its
         // reason.
         return duplicate_units(d, "Easy", {8}, [](const UnitBlock& block, Lines&) {
             return "No copy of line " + std::to_string(block.header_line) + ".";
         });
     },
     "Nothing was duplicated. No copy of line 8."},
    {"irregular_afterwards", concatenated({{"\t[Schema 0]"}, easy0, {"}", "\tUnitCount=1;"}}),
     [](const auto& d) { return delete_units(d, "Easy", {2}); },
     "Nothing was deleted. Afterwards: The count of the Easy units at line 3 (UnitCount=1;) is "
     "not the 0 units the section holds."},
    {"numbers_past_nine_digits",
     tests::mission_lines({section_lines(0, unit_block_lines("999999999"))}),
     [](const auto& d) { return duplicate_units(d, "Easy", {7}, nullptr); },
     "Nothing was duplicated. The units would be numbered up to 1000000000, past the nine digits "
     "the editor numbers units with."},
    {"too_many_lines", full_mission(),
     [](const auto& d) { return duplicate_units(d, "Easy", {7}, nullptr); },
     "Nothing was duplicated. The mission would have 10013 lines; the editor holds at most "
     "10000."},
};

class UnitsChangeRefused : public ::testing::TestWithParam<RefusalCase> {};

// Besides the message, a refused change must carry no edits and no added units, leaving nothing to
// apply.
TEST_P(UnitsChangeRefused, SaysWhatAndWhereAndChangesNothing) {
    const RefusalCase& refusal = GetParam();
    const MissionDocument document = tests::document_of(refusal.lines);
    const UnitsChange change = refusal.change(document);
    EXPECT_TRUE(change.refused());
    EXPECT_NE(change.refusal.find(refusal.told), std::string::npos) << change.refusal;
    EXPECT_TRUE(change.edits.empty());
    EXPECT_TRUE(change.added_units.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitsChangeRefused, ::testing::ValuesIn(refusal_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PastedTextCase {
    const char* name;
    std::string text;
    const char* told;
};

const std::vector<PastedTextCase> pasted_text_cases{
    {"empty", "",
     "Nothing was pasted. The text holds no unit's block: no line of it ends with "
     "[unitN]."},
    {"words", "hello\nworld\n",
     "The text does not start with a unit's header line (one that ends with [unitN]): line 1 "
     "of the text comes first."},
    {"a_section_header", tests::joined(concatenated({easy0, {"[Medium units] [Schema 1]"}}), "\n"),
     "The text holds a section's header at line 14 of the text: only units' blocks can be "
     "pasted."},
    {"a_short_block", tests::joined(tests::part_of(easy0, 1, 10), "\n"),
     "The unit at line 1 of the text has 10 lines where the editor reads 11"},
    {"an_open_brace", tests::joined(tests::part_of(easy0, 1, 12), "\n"),
     "The unit at line 1 of the text opens a \"{\" at line 2 of the text that its block does "
     "not close."},
    {"a_closing_brace_of_its_group", tests::joined(concatenated({easy0, {"}"}}), "\n"),
     "The \"}\" at line 14 of the text closes no \"{\" of its unit's block."},
    {"another_shape", tests::joined(with_line(easy0, 4, "\t\tTAG=x;\r\t\tXPos=1;"), "\n"),
     "The unit at line 1 of the text has \"XPos\" at line 6 of the text where the Easy units' "
     "blocks have \"Height\" (line 13)."},
};

class PastedText : public ::testing::TestWithParam<PastedTextCase> {};

// Each text is pasted into Easy of the sample and must be refused with no edits.
TEST_P(PastedText, IsRefusedWhenItIsNotUnitsBlocks) {
    const MissionDocument document = tests::document_of(sample_lines());
    const UnitsChange change = paste_units(document, "Easy", GetParam().text);
    EXPECT_NE(change.refusal.find(GetParam().told), std::string::npos) << change.refusal;
    EXPECT_TRUE(change.edits.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PastedText, ::testing::ValuesIn(pasted_text_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrel

#include "document/unit_sections.hpp"

#include "unit_samples.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kestrel {
namespace {

using tests::concatenated;
using tests::Lines;
using tests::section_lines;
using tests::unit_block_lines;

// Easy: count line 7, unit 0 at lines 8 to 20, unit 1 at 21 to 33, closing brace 34. Medium:
// header 35, unit 1 at 38 to 50.
Lines regular_mission() {
    return tests::mission_lines(
        {section_lines(
             0, concatenated({{"\tUnitCount=2;"}, unit_block_lines("0"), unit_block_lines("1")})),
         section_lines(1, concatenated({{"\tUnitCount=1;"}, unit_block_lines("1")}))});
}

TEST(UnitSections, LearnABracedSectionItsBlocksAndItsCount) {
    const MissionDocument document = tests::document_of(regular_mission());
    const auto easy = unit_section(document, "Easy");
    ASSERT_TRUE(easy);
    EXPECT_TRUE(easy->is_regular()) << easy->refusal();
    EXPECT_EQ(easy->difficulty, "Easy");
    EXPECT_EQ(easy->header_line, 5);
    EXPECT_EQ(easy->last_line, 34);
    EXPECT_EQ(easy->count_line, 7);
    EXPECT_EQ(easy->units, (std::vector<UnitBlock>{{8, 20, "0"}, {21, 33, "1"}}));
    EXPECT_EQ(easy->next_number(), 2);
    EXPECT_EQ(easy->unit_at(21), &easy->units[1]);
    EXPECT_EQ(easy->unit_at(22), nullptr);

    const auto medium = unit_section(document, "Medium");
    ASSERT_TRUE(medium);
    EXPECT_EQ(medium->units, (std::vector<UnitBlock>{{38, 50, "1"}}));
    EXPECT_EQ(medium->next_number(), 2) << "numbering learnt from the section: it starts at 1";
    EXPECT_FALSE(unit_section(document, "Hard")) << "a difficulty without its section";
}

// Units in a group of their own inside the section, other groups after them, and a section
// without braces that runs to the next section's header or the file's end.
TEST(UnitSections, EndBlocksAtTheCloseOfTheirGroupOrTheSectionsEnd) {
    const Lines grouped =
        concatenated({{"\t[Schema 0]", "\t\t{", "\t\tType=Easy;", "\t\t[units]", "\t\t\t{"},
                      unit_block_lines("0"),
                      unit_block_lines("1"),
                      {"\t\t\t}", "\t\t[features]", "\t\t\t{", "\t\t\t[feature0]", "\t\t\t\t{",
                       "\t\t\t\t}", "\t\t\t}", "\t\t}"}});
    const Lines unbraced = concatenated({{"\t[Schema 1]"},
                                         unit_block_lines("0"),
                                         {"\t[Schema 2]"},
                                         unit_block_lines("0"),
                                         {"\t// the units end here, without braces"}});
    const MissionDocument document = tests::document_of(concatenated({grouped, unbraced}));

    const auto easy = unit_section(document, "Easy");
    ASSERT_TRUE(easy);
    EXPECT_TRUE(easy->is_regular()) << easy->refusal();
    EXPECT_EQ(easy->units, (std::vector<UnitBlock>{{6, 18, "0"}, {19, 31, "1"}}));
    EXPECT_EQ(easy->last_line, 39);
    EXPECT_EQ(easy->count_line, std::nullopt) << "Type=Easy names no count of units";

    const auto medium = unit_section(document, "Medium");
    ASSERT_TRUE(medium);
    EXPECT_EQ(medium->last_line, 53);
    EXPECT_EQ(medium->units, (std::vector<UnitBlock>{{41, 53, "0"}}));
    const auto hard = unit_section(document, "Hard");
    ASSERT_TRUE(hard);
    EXPECT_EQ(hard->units, (std::vector<UnitBlock>{{55, 68, "0"}}))
        << "a block without braces around it runs to the section's end";
}

// What the file may vary without being irregular: indentation, the case of keys, values, lines
// past those the editor reads, and how the count is named.
TEST(UnitSections, TolerateWhatDoesNotChangeABlocksShape) {
    Lines other = unit_block_lines("1", 40, 50, "1");
    other[4] = "XPOS = 40;";
    other[12] = "\t\tInitialMission=patrol;";
    other.push_back("\t\t}");
    other[12] = "\t\t{";
    other.push_back("\t\t}");
    const MissionDocument document = tests::document_of(tests::mission_lines(
        {section_lines(0, concatenated({{"\tNumUnits = 2 ;"}, unit_block_lines("0"), other}))}));
    const auto easy = unit_section(document, "Easy");
    ASSERT_TRUE(easy);
    EXPECT_TRUE(easy->is_regular()) << easy->refusal();
    EXPECT_EQ(easy->count_line, 7);
    EXPECT_EQ(easy->units.back().last_line, 35);
}

TEST(UnitSections, LearnAnEmptySectionAndTheOtherSchemas) {
    const MissionDocument document = tests::document_of(tests::mission_lines(
        {section_lines(0, {"\tUnitCount=0;"}), section_lines(7, unit_block_lines("3"))}));
    const std::vector<UnitSection> sections = unit_sections(document);
    ASSERT_EQ(sections.size(), 2U);
    EXPECT_TRUE(sections[0].is_regular());
    EXPECT_TRUE(sections[0].units.empty());
    EXPECT_EQ(sections[0].count_line, 7);
    EXPECT_EQ(sections[0].next_number(), std::nullopt);
    EXPECT_EQ(sections[1].difficulty, "Schema 7");
    EXPECT_EQ(sections[1].units.size(), 1U);
}

struct IrregularCase {
    const char* name;
    Lines section_body; // of the Easy section, whose "{" is line 6
    Irregularity::Kind kind;
    int line;
    const char* told; // a part of the message
};

Lines with_line(Lines lines, std::size_t at, std::string text) {
    lines[at] = std::move(text);
    return lines;
}

Lines without_line(Lines lines, std::size_t at) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    return lines;
}

const std::vector<IrregularCase> irregular_cases{
    {"gap", concatenated({unit_block_lines("0"), unit_block_lines("2")}),
     Irregularity::Kind::numbering_gap, 20,
     "The Easy units have no unit 1: unit 0 (line 7) is followed by unit 2 (line 20)."},
    {"wide_gap", concatenated({unit_block_lines("0"), unit_block_lines("4")}),
     Irregularity::Kind::numbering_gap, 20, "no units 1 to 3"},
    {"repeat", concatenated({unit_block_lines("0"), unit_block_lines("0")}),
     Irregularity::Kind::numbering_repeat, 20,
     "Unit 0 of the Easy units stands twice, at line 7 and at line 20."},
    {"order", concatenated({unit_block_lines("1"), unit_block_lines("0")}),
     Irregularity::Kind::numbering_order, 20, "(line 20) comes after unit 1 (line 7)"},
    {"leading_zero", concatenated({unit_block_lines("0"), unit_block_lines("01")}),
     Irregularity::Kind::numbering_form, 20, "line 20 numbers its unit \"01\""},
    {"ten_digits", unit_block_lines("1234567890"), Irregularity::Kind::numbering_form, 7,
     "more than nine digits"},
    {"short_block",
     concatenated({tests::part_of(unit_block_lines("0"), 1, 9), {"\t\t}"}, unit_block_lines("1")}),
     Irregularity::Kind::short_block, 7,
     "ends at line 16: it has 10 lines where the editor reads 11"},
    {"unbalanced_block",
     concatenated({without_line(unit_block_lines("0"), 12), unit_block_lines("1")}),
     Irregularity::Kind::unbalanced_block, 7, "opens a \"{\" at line 8 that it does not close"},
    {"other_shape",
     concatenated({unit_block_lines("0"), with_line(unit_block_lines("1"), 4, "\t\tZPos=1;")}),
     Irregularity::Kind::block_shape, 24,
     "has \"ZPos\" at line 24 where the block of unit 0 has \"XPos\" (line 11)"},
    {"units_apart",
     concatenated({{"\t[some]", "\t{"},
                   unit_block_lines("0"),
                   {"\t}", "\t[more]", "\t{"},
                   unit_block_lines("1"),
                   {"\t}"}}),
     Irregularity::Kind::units_apart, 25,
     "another group of braces than the section's first unit (line 9)"},
    {"count_mismatch", concatenated({{"\tUnitCount=3;"}, unit_block_lines("0")}),
     Irregularity::Kind::count_mismatch, 7,
     "The count of the Easy units at line 7 (UnitCount=3;) is not the 1 units the section holds."},
    {"count_not_a_number", concatenated({{"\tUnitCount=one;"}, unit_block_lines("0")}),
     Irregularity::Kind::count_mismatch, 7, "(UnitCount=one;)"},
    {"count_ambiguous", concatenated({{"\tUnitCount=1;", "\tNumUnits=1;"}, unit_block_lines("0")}),
     Irregularity::Kind::count_ambiguous, 8, "Both line 7 and line 8 state a count"},
};

class IrregularSection : public ::testing::TestWithParam<IrregularCase> {};

TEST_P(IrregularSection, IsToldWithWhatAndWhere) {
    const IrregularCase& irregular = GetParam();
    const MissionDocument document =
        tests::document_of(tests::mission_lines({section_lines(0, irregular.section_body)}));
    const auto easy = unit_section(document, "Easy");
    ASSERT_TRUE(easy);
    ASSERT_FALSE(easy->is_regular());
    const auto told =
        std::find_if(easy->irregularities.begin(), easy->irregularities.end(),
                     [&](const Irregularity& found) { return found.kind == irregular.kind; });
    ASSERT_NE(told, easy->irregularities.end()) << easy->refusal();
    EXPECT_EQ(told->line, irregular.line) << told->message;
    EXPECT_NE(told->message.find(irregular.told), std::string::npos) << told->message;
    EXPECT_NE(easy->refusal().find(easy->irregularities.front().message), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, IrregularSection, ::testing::ValuesIn(irregular_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnitSections, TellASectionThatIsNotClosedOrStandsTwice) {
    Lines unclosed = section_lines(0, unit_block_lines("0"));
    unclosed.pop_back();
    const MissionDocument document = tests::document_of(
        tests::mission_lines({unclosed, section_lines(1, {}), section_lines(1, {})}));
    const auto easy = unit_section(document, "Easy");
    ASSERT_TRUE(easy);
    ASSERT_FALSE(easy->irregularities.empty());
    EXPECT_EQ(easy->irregularities[0].kind, Irregularity::Kind::unclosed_section);
    EXPECT_EQ(easy->irregularities[0].message,
              "The Easy section (line 5) opens a \"{\" at line 6 that is not closed before "
              "line 20.");
    EXPECT_EQ(easy->last_line, 19);

    const auto medium = unit_section(document, "Medium");
    ASSERT_TRUE(medium);
    EXPECT_EQ(medium->header_line, 20) << "the first, as the unit lookup finds it";
    ASSERT_EQ(medium->irregularities.size(), 1U);
    EXPECT_EQ(medium->irregularities[0].message,
              "The header of the Medium section stands twice, at line 20 and at line 23.");
    EXPECT_EQ(unit_sections(document)[2].irregularities[0].kind,
              Irregularity::Kind::repeated_section);
}

// Many irregularities are told by the first few, and how many more there are.
TEST(UnitSections, RefuseWithTheFirstIrregularities) {
    Lines body;
    for (const char* number : {"0", "2", "4", "6", "8"})
        body = concatenated({body, unit_block_lines(number)});
    const auto easy =
        unit_section(tests::document_of(tests::mission_lines({section_lines(0, body)})), "Easy");
    ASSERT_TRUE(easy);
    EXPECT_EQ(easy->irregularities.size(), 4U);
    const std::string refusal = easy->refusal();
    EXPECT_NE(refusal.find("no unit 5"), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("no unit 7"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("(1 more irregularities in the section.)"), std::string::npos)
        << refusal;
}

} // namespace
} // namespace kestrel

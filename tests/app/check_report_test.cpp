/*
 * Unit-tests two formatting helpers of the check report: json_string, which quotes text as a JSON
 * string, and finding_line, which gives the compiler-style text line for one finding.
 */
#include "app/check_report.hpp"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(JsonString, EscapesWhatJsonMustAndKeepsUtf8) {
    const std::pair<std::string, std::string> rows[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"tab\tline\nend\x01", "\"tab\\u0009line\\u000aend\\u0001\""},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
        // Not UTF-8: a Latin-1 byte, a cut-off sequence, an overlong form, a surrogate.
        {"caf\xe9", "\"caf\\ufffd\""},
        {"\xe2\x82", "\"\\ufffd\\ufffd\""},
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
    };
    for (const auto& [text, json] : rows)
        EXPECT_EQ(json_string(text), json) << text;
}

TEST(FindingLine, IsFileLineSeverityAndText) {
    Finding finding;
    finding.severity = Severity::warning;
    finding.line = 42;
    finding.text = "Easy unit 3: Health 150 is outside 0 to 100 percent.";
    EXPECT_EQ(finding_line("maps/Cc01.ota", finding),
              "maps/Cc01.ota:42: warning: Easy unit 3: Health 150 is outside 0 to 100 percent.");
}

} // namespace
} // namespace kestrel

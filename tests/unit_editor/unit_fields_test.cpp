#include "mission_fixture.hpp"
#include "unit_editor/unit_fields.hpp"

#include <QTest>

#include <string>
#include <vector>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

std::vector<std::string> table_lines(const MissionDocument& document) {
    std::vector<std::string> lines;
    for (int index = 1; index <= document.line_count(); ++index)
        lines.push_back(document.line(index));
    return lines;
}

const UnitFields edited{.unit_type = "CORAK ",
                        .x_position = "600",
                        .height = "41",
                        .y_position = "300",
                        .owner = "1",
                        .health = 75,
                        .angle = 180,
                        .kills = "4"};

} // namespace

class UnitFieldsTest : public QObject {
    Q_OBJECT

  private slots:
    void fill_reads_each_value_at_its_offset() {
        MissionFixture mission(crlf_lines(standard_mission_lines()));
        QVERIFY(mission.loaded());
        UnitFields fields;
        fill_unit_fields(mission.document, standard::easy_unit1, fields);
        QCOMPARE(fields, (UnitFields{.unit_type = "CORAK",
                                     .x_position = "1000",
                                     .height = "40",
                                     .y_position = "500",
                                     .owner = "2",
                                     .health = 88,
                                     .angle = 90,
                                     .kills = "3"}));
    }

    void fill_keeps_fields_whose_lines_do_not_exist_data() {
        QTest::addColumn<double>("base_line");
        QTest::addColumn<QString>("unit_type");
        QTest::newRow("no unit shown") << 0.0 << "kept";
        QTest::newRow("negative") << -4.0 << "kept";
        QTest::newRow("past the end") << double(standard::line_count + 1) << "kept";
        QTest::newRow("header near the end: only +2 exists")
            << double(standard::hard_unit3) << "CORGATOR";
    }

    void fill_keeps_fields_whose_lines_do_not_exist() {
        QFETCH(double, base_line);
        QFETCH(QString, unit_type);
        MissionFixture mission(crlf_lines(standard_mission_lines()));
        QVERIFY(mission.loaded());
        UnitFields fields = edited;
        fields.unit_type = "kept";
        UnitFields expected = fields;
        expected.unit_type = unit_type.toStdString();
        fill_unit_fields(mission.document, base_line, fields);
        QCOMPARE(fields, expected);
    }

    void save_writes_each_field_at_its_offset() {
        MissionFixture mission(crlf_lines(standard_mission_lines()));
        QVERIFY(mission.loaded());
        std::vector<std::string> expected = table_lines(mission.document);
        const auto at = [&](int offset) -> std::string& {
            return expected[static_cast<std::size_t>(standard::easy_unit1 + offset - 1)];
        };
        at(2) = "\t\t\ttype=CORAK ;";
        at(4) = "\t\t\tx=600;";
        at(5) = "\t\t\theight=41;";
        at(6) = "\t\t\ty=300;";
        at(7) = "\t\t\towner=1;";
        at(8) = "\t\t\thealth=75;";
        at(9) = "\t\t\tangle=180;";
        at(10) = "\t\t\tkills=4;";

        save_unit_fields(
            mission.document, [] { return double(standard::easy_unit1); }, edited);

        QVERIFY(table_lines(mission.document) == expected);
    }

    void save_leaves_lines_past_the_end_alone() {
        MissionFixture mission(crlf_lines(standard_mission_lines()));
        QVERIFY(mission.loaded());
        std::vector<std::string> expected = table_lines(mission.document);
        expected[standard::hard_unit3 + 2 - 1] = "\t\t\ttype=CORAK ;";

        save_unit_fields(
            mission.document, [] { return double(standard::hard_unit3); }, edited);

        QVERIFY(table_lines(mission.document) == expected);
    }

    void save_changes_nothing_without_room_data() {
        QTest::addColumn<QByteArray>("mission");
        QTest::addColumn<double>("base_line");
        QTest::newRow("no unit shown") << crlf_lines(standard_mission_lines()) << 0.0;
        QTest::newRow("header is the last line") << crlf_lines({"[Schema 0]", "\t[unit1]"}) << 2.0;
        QTest::newRow("far past the end") << crlf_lines(standard_mission_lines()) << 1e300;
    }

    void save_changes_nothing_without_room() {
        QFETCH(QByteArray, mission);
        QFETCH(double, base_line);
        MissionFixture fixture(mission);
        QVERIFY(fixture.loaded());
        const std::vector<std::string> before = table_lines(fixture.document);

        save_unit_fields(
            fixture.document, [&] { return base_line; }, edited);

        QVERIFY(table_lines(fixture.document) == before);
        QVERIFY(!fixture.document.has_unsaved_changes());
    }

    void save_asks_for_the_base_line_before_each_line() {
        MissionFixture mission(crlf_lines(standard_mission_lines()));
        QVERIFY(mission.loaded());
        int asked = 0;
        // Gone after the first line: only the unit type is written.
        save_unit_fields(
            mission.document, [&] { return asked++ == 0 ? double(standard::easy_unit1) : 0.0; },
            edited);

        QCOMPARE(asked, 8);
        QCOMPARE(mission.document.line(standard::easy_unit1 + 2), "\t\t\ttype=CORAK ;");
        QCOMPARE(mission.document.line(standard::easy_unit1 + 4), "\t\t\tx=1000;");
    }
};

QTEST_GUILESS_MAIN(UnitFieldsTest)
#include "unit_fields_test.moc"

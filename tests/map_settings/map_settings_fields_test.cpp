#include "document/mission_document.hpp"
#include "map_settings/map_settings_fields.hpp"
#include "sample_missions.hpp"
#include "wine_prefix.hpp"

#include <QtTest>

using namespace kestrel;
using kestrel::testing::WinePrefix;

namespace {

using Fields = std::array<std::string, setting_field_lines.size()>;
using Conditions = std::array<EndCondition, end_condition_lines.size()>;

// Loads the given lines as Core mission 01.
void load(WinePrefix& prefix, MissionDocument& document, const QList<QByteArray>& lines) {
    prefix.put(QStringLiteral("Cc01.ota"), kestrel::testing::crlf_lines(lines));
    const Status loaded = document.load("c:\\cavedog\\totala\\maps\\Cc01.ota");
    QVERIFY2(loaded.ok(), loaded.message().c_str());
}

QList<QByteArray> first_sample_lines(int count) {
    return kestrel::testing::sample_mission_lines().mid(0, count);
}

} // namespace

Q_DECLARE_METATYPE(kestrel::EndCondition)
Q_DECLARE_METATYPE(Fields)
Q_DECLARE_METATYPE(Conditions)
Q_DECLARE_METATYPE(std::optional<std::string>)

class MapSettingsFieldsTest : public QObject {
    Q_OBJECT

  private slots:
    void reads_the_lines_the_mission_has_data();
    void reads_the_lines_the_mission_has();
    void reads_end_conditions_data();
    void reads_end_conditions();
    void stores_into_the_setting_lines();
    void stores_nothing_beyond_the_line_count();
    void leaves_other_end_conditions_alone();
};

void MapSettingsFieldsTest::reads_the_lines_the_mission_has_data() {
    QTest::addColumn<int>("line_count");
    QTest::addColumn<std::optional<std::string>>("planet_type");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<Conditions>("conditions");

    const Conditions off{EndCondition::off, EndCondition::off};
    QTest::newRow("whole mission") << 30 << std::optional<std::string>("Green Planet")
                                   << Fields{"0", "1", "20", "30", "1000", "3000", "112"}
                                   << Conditions{EndCondition::on, EndCondition::off};
    QTest::newRow("4 lines: no planet line")
        << 4 << std::optional<std::string>() << Fields{} << off;
    QTest::newRow("5 lines: planet only")
        << 5 << std::optional<std::string>("Green Planet") << Fields{} << off;
    QTest::newRow("18 lines: no gravity")
        << 18 << std::optional<std::string>("Green Planet")
        << Fields{"0", "1", "20", "30", "1000", "3000", ""} << off;
    QTest::newRow("24 lines: no lose condition")
        << 24 << std::optional<std::string>("Green Planet")
        << Fields{"0", "1", "20", "30", "1000", "3000", "112"}
        << Conditions{EndCondition::on, EndCondition::off};
}

void MapSettingsFieldsTest::reads_the_lines_the_mission_has() {
    QFETCH(int, line_count);
    QFETCH(std::optional<std::string>, planet_type);
    QFETCH(Fields, fields);
    QFETCH(Conditions, conditions);

    WinePrefix prefix;
    MissionDocument document;
    load(prefix, document, first_sample_lines(line_count));
    QCOMPARE(document.line_count(), line_count);

    const MapSettings settings = read_map_settings(document);
    QCOMPARE(settings.planet_type, planet_type);
    QCOMPARE(settings.fields, fields);
    QCOMPARE(settings.end_conditions, conditions);
}

void MapSettingsFieldsTest::reads_end_conditions_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<EndCondition>("condition");

    QTest::newRow("0") << QByteArray("0") << EndCondition::off;
    QTest::newRow("1") << QByteArray("1") << EndCondition::on;
    QTest::newRow("2") << QByteArray("2") << EndCondition::other;
    QTest::newRow("-1") << QByteArray("-1") << EndCondition::other;
    QTest::newRow("empty") << QByteArray() << EndCondition::off;
    QTest::newRow("no number") << QByteArray("yes") << EndCondition::off;
    QTest::newRow("blanks around 1") << QByteArray(" 1 ") << EndCondition::on;
    QTest::newRow("1.4 rounds to 1") << QByteArray("1.4") << EndCondition::on;
    QTest::newRow("1.5 rounds to 2") << QByteArray("1.5") << EndCondition::other;
}

void MapSettingsFieldsTest::reads_end_conditions() {
    QFETCH(QByteArray, value);
    QFETCH(EndCondition, condition);

    QList<QByteArray> lines = first_sample_lines(25);
    lines[23] = "\tDestroyAllUnits=" + value + ";";
    WinePrefix prefix;
    MissionDocument document;
    load(prefix, document, lines);
    QCOMPARE(read_map_settings(document).end_conditions[0], condition);
}

void MapSettingsFieldsTest::stores_into_the_setting_lines() {
    WinePrefix prefix;
    MissionDocument document;
    load(prefix, document, kestrel::testing::sample_mission_lines());

    MapSettings settings = read_map_settings(document);
    settings.planet_type = "Lava";
    settings.fields = {"1", "0", "", "a=b", "10", "20", "1000"};
    settings.end_conditions = {EndCondition::off, EndCondition::on};
    store_map_settings(document, settings);

    QList<QByteArray> expected = kestrel::testing::sample_mission_lines();
    expected[9] = "\tlineofsight=1;";
    expected[10] = "\tmapping=0;";
    expected[11] = "\ttidalstrength=;";
    expected[12] = "\tsolarstrength=a=b;";
    expected[16] = "\tminwindspeed=10;";
    expected[17] = "\tmaxwindspeed=20;";
    expected[18] = "\tgravity=1000;";
    expected[23] = "\tDestroyAllUnits=0;";
    expected[24] = "\tKillCommander=1;";
    QCOMPARE(document.line_count(), expected.size());
    for (int index = 1; index <= document.line_count(); ++index)
        QCOMPARE(QByteArray::fromStdString(document.line(index)), expected[index - 1]);
}

void MapSettingsFieldsTest::stores_nothing_beyond_the_line_count() {
    WinePrefix prefix;
    MissionDocument document;
    load(prefix, document, first_sample_lines(12));

    MapSettings settings;
    settings.fields = {"5", "6", "7", "8", "9", "10", "11"};
    settings.end_conditions = {EndCondition::on, EndCondition::on};
    store_map_settings(document, settings);

    QCOMPARE(document.line_count(), 12);
    QCOMPARE(document.line(12), std::string("\ttidalstrength=7;"));
    for (const int line : {13, 17, 19, 24, 25})
        QVERIFY(document.line(line).empty());
}

// A value the user did not change is not lost to a save.
void MapSettingsFieldsTest::leaves_other_end_conditions_alone() {
    QList<QByteArray> lines = kestrel::testing::sample_mission_lines();
    lines[23] = "\tDestroyAllUnits=2; ";
    lines[24] = "\tKillCommander=-1;";
    WinePrefix prefix;
    MissionDocument document;
    load(prefix, document, lines);

    MapSettings settings = read_map_settings(document);
    QCOMPARE(settings.end_conditions, (Conditions{EndCondition::other, EndCondition::other}));
    settings.end_conditions[1] = EndCondition::off;
    store_map_settings(document, settings);
    QCOMPARE(document.line(24), std::string("\tDestroyAllUnits=2; "));
    QCOMPARE(document.line(25), std::string("\tKillCommander=0;"));
}

QTEST_MAIN(MapSettingsFieldsTest)
#include "map_settings_fields_test.moc"

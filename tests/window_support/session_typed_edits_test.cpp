#include "message_box_answers.hpp"
#include "mission_fixture.hpp"

#include "recovery/recovery_store.hpp"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <utility>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

const QByteArray original = crlf_lines(QList<QByteArray>{"a=1;", "b=2;", "c=3;"});

// An editor's fields as the session sees them: lines typed over and not yet saved.
class FakeFields : public TypedFields {
  public:
    explicit FakeFields(EditingSession& session) : session_(session) { session_.add_fields(*this); }
    ~FakeFields() override { session_.remove_fields(*this); }
    FakeFields(const FakeFields&) = delete;
    FakeFields& operator=(const FakeFields&) = delete;

    void type(int line, std::string text) {
        typed_[line] = std::move(text);
        session_.fields_edited();
    }
    void drop() {
        typed_.clear();
        session_.fields_edited();
    }

    [[nodiscard]] bool has_typed_edits() const override { return !typed_.empty(); }
    void put_typed_edits(MissionDocument& table) const override {
        for (const auto& [line, text] : typed_)
            table.set_line(line, text);
    }
    bool save_typed_edits() override {
        if (declines)
            return false;
        const std::map<int, std::string> typed = std::exchange(typed_, {});
        session_.change([&](MissionDocument& table) {
            for (const auto& [line, text] : typed)
                table.set_line(line, text);
        });
        return true;
    }

    bool declines = false;

  private:
    EditingSession& session_;
    std::map<int, std::string> typed_;
};

// The table the mission's recovery file holds; nothing while there is no recovery file.
std::optional<QByteArray> recovered(const MissionFixture& mission) {
    return recovered_table(mission.prefix.recovery_folder(), mission.session.file());
}

} // namespace

class SessionTypedEditsTest : public QObject {
    Q_OBJECT

  private slots:
    // Typed edits of either editor are unsaved changes, and the recovery file holds the table
    // with all of them put in, though the table itself holds none.
    void typed_edits_of_every_editor_count_and_are_kept() {
        MissionFixture mission(original);
        FakeFields units(mission.session);
        FakeFields settings(mission.session);
        QSignalSpy unsaved(&mission.session, &EditingSession::unsavedChangesChanged);

        units.type(1, "a=typed;");
        settings.type(3, "c=typed;");
        QVERIFY(mission.session.has_unsaved_changes());
        QCOMPARE(unsaved.count(), 2);
        QCOMPARE(recovered(mission), crlf_lines(QList<QByteArray>{"a=typed;", "b=2;", "c=typed;"}));
        QCOMPARE(qt_bytes(mission.session.document().bytes()), original);

        units.drop();
        QCOMPARE(recovered(mission), crlf_lines(QList<QByteArray>{"a=1;", "b=2;", "c=typed;"}));
        settings.drop();
        QVERIFY(!mission.session.has_unsaved_changes());
        QCOMPARE(recovered(mission), std::nullopt);
        QCOMPARE(mission.bytes_on_disk(), original);
    }

    // Unsaved means "differs from the file": a table changed back to the file's bytes has
    // nothing to save, and its recovery file goes.
    void a_table_changed_back_has_nothing_unsaved() {
        MissionFixture mission(original);
        mission.session.change([](MissionDocument& table) { table.set_line(2, "b=edited;"); });
        QVERIFY(mission.session.has_unsaved_changes());
        QVERIFY(recovered(mission));
        mission.session.change([](MissionDocument& table) { table.set_line(2, "b=2;"); });
        QVERIFY(!mission.session.has_unsaved_changes());
        QCOMPARE(recovered(mission), std::nullopt);
        QVERIFY(mission.session.can_undo());
    }

    void save_everything_saves_every_editor_then_writes() {
        MissionFixture mission(original);
        FakeFields units(mission.session);
        FakeFields settings(mission.session);
        units.type(1, "a=typed;");
        settings.type(3, "c=typed;");
        QWidget window;
        QSignalSpy saved(&mission.session, &EditingSession::saved);

        QVERIFY(mission.session.save_everything(&window));
        const QByteArray both = crlf_lines(QList<QByteArray>{"a=typed;", "b=2;", "c=typed;"});
        QCOMPARE(mission.bytes_on_disk(), both);
        QCOMPARE(saved.count(), 1);
        QVERIFY(!mission.session.has_unsaved_changes());
        QCOMPARE(recovered(mission), std::nullopt);
    }

    // An editor whose user chose not to save its values (a value the game would misread) stops
    // the write; nothing typed is lost.
    void an_editor_that_declines_stops_the_write() {
        MissionFixture mission(original);
        FakeFields units(mission.session);
        FakeFields settings(mission.session);
        units.type(1, "a=typed;");
        settings.type(3, "c=3;;");
        settings.declines = true;
        QWidget window;

        QVERIFY(!mission.session.save_everything(&window));
        QCOMPARE(mission.bytes_on_disk(), original);
        QVERIFY(mission.session.has_unsaved_changes());
        QCOMPARE(recovered(mission), crlf_lines(QList<QByteArray>{"a=typed;", "b=2;", "c=3;;"}));

        // Closing asks; its Save is the same save, and declining keeps the mission open.
        MessageBoxAnswers save(QMessageBox::Save);
        QVERIFY(!mission.session.may_close(&window));
        QCOMPARE(save.texts().size(), 1);
        QCOMPARE(mission.bytes_on_disk(), original);
    }

    void the_close_question_counts_typed_edits_alone_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::newRow("Save") << QMessageBox::Save << true << true;
        QTest::newRow("Discard") << QMessageBox::Discard << true << false;
        QTest::newRow("Cancel") << QMessageBox::Cancel << false << false;
    }

    void the_close_question_counts_typed_edits_alone() {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        MissionFixture mission(original);
        FakeFields settings(mission.session);
        settings.type(2, "b=typed;");
        QWidget window;

        MessageBoxAnswers answers(answer);
        QCOMPARE(mission.session.may_close(&window), closes);
        QCOMPARE(answers.texts().size(), 1);
        QCOMPARE(mission.bytes_on_disk(),
                 written ? crlf_lines(QList<QByteArray>{"a=1;", "b=typed;", "c=3;"}) : original);
        // Discarded changes leave no recovery file to offer next time.
        QCOMPARE(recovered(mission).has_value(), answer == QMessageBox::Cancel);
    }
};

QTEST_MAIN(SessionTypedEditsTest)
#include "session_typed_edits_test.moc"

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

// An editor's fields as the session sees them: lines typed over and not yet saved. A line typed
// with ";;" holds a value the game would misread.
class FakeEditor : public PendingEditsSource {
  public:
    FakeEditor(EditingSession& session, Editor editor) : session_(session), editor_(editor) {
        session_.add_pending_edits_source(*this);
        QObject::connect(&session_, &EditingSession::changed, &session_,
                         [this](const MissionChange& change) {
                             if (change.took_pending_edits_of(editor_))
                                 typed_.clear();
                         });
    }
    ~FakeEditor() override { session_.remove_pending_edits_source(*this); }
    FakeEditor(const FakeEditor&) = delete;
    FakeEditor& operator=(const FakeEditor&) = delete;

    void type(int line, std::string text) {
        typed_[line] = std::move(text);
        session_.note_typing();
    }
    void drop() {
        typed_.clear();
        session_.note_typing();
    }

    [[nodiscard]] Editor editor() const override { return editor_; }
    [[nodiscard]] bool has_pending_edits() const override { return !typed_.empty(); }
    [[nodiscard]] PendingEdits pending_edits() const override {
        PendingEdits edits{.typed = {{editor_, 0, {}, {}}, {}},
                           .subject = QStringLiteral("fake"),
                           .problems = {},
                           .put = [typed = typed_](MissionDocument& table) {
                               for (const auto& [line, text] : typed)
                                   table.set_line(line, text);
                           }};
        for (const auto& [line, text] : typed_)
            if (text.find(";;") != std::string::npos)
                edits.problems << QStringLiteral("Line %1: it holds \";\"").arg(line);
        return edits;
    }

  private:
    EditingSession& session_;
    Editor editor_;
    std::map<int, std::string> typed_;
};

// The table the mission's recovery file holds; nothing while there is no recovery file.
std::optional<QByteArray> recovered(const MissionFixture& mission) {
    return recovered_table(mission.prefix.recovery_folder(), mission.session.file());
}

// The same once the recovery file has caught up with the typing.
std::optional<QByteArray> recovered_in_time(const MissionFixture& mission) {
    const RecoveryWriter& writer = mission.session.recovery_writer();
    if (!QTest::qWaitFor([&writer] { return !writer.behind(); }, 5000))
        qWarning("The recovery file did not catch up with the typing");
    return recovered(mission);
}

} // namespace

class SessionTypedEditsTest : public QObject {
    Q_OBJECT

  private slots:
    // Typed edits of either editor are unsaved changes, and the recovery file holds the table
    // with all of them put in, though the table itself holds none.
    void typed_edits_of_every_editor_count_and_are_kept() {
        MissionFixture mission(original);
        FakeEditor units(mission.session, Editor::units);
        FakeEditor settings(mission.session, Editor::map_settings);
        QSignalSpy unsaved(&mission.session, &EditingSession::typingChanged);

        units.type(1, "a=typed;");
        settings.type(3, "c=typed;");
        QVERIFY(mission.session.has_unsaved_changes());
        QCOMPARE(unsaved.count(), 2);
        // A key is not held up by writing the recovery file: it follows a moment later.
        QCOMPARE(recovered(mission), std::nullopt);
        QCOMPARE(recovered_in_time(mission),
                 crlf_lines(QList<QByteArray>{"a=typed;", "b=2;", "c=typed;"}));
        QCOMPARE(qt_bytes(mission.session.document().bytes()), original);

        units.drop();
        QCOMPARE(recovered_in_time(mission),
                 crlf_lines(QList<QByteArray>{"a=1;", "b=2;", "c=typed;"}));
        settings.drop();
        QVERIFY(!mission.session.has_unsaved_changes());
        QCOMPARE(recovered_in_time(mission), std::nullopt);
        QCOMPARE(mission.bytes_on_disk(), original);
    }

    // What a signal that ends the program does first: the typing goes in at once.
    void typing_is_kept_at_once_when_asked() {
        MissionFixture mission(original);
        FakeEditor units(mission.session, Editor::units);
        units.type(2, "b=typed;");
        mission.session.keep_recovery_now();
        QCOMPARE(recovered(mission), crlf_lines(QList<QByteArray>{"a=1;", "b=typed;", "c=3;"}));
        QVERIFY(!mission.session.recovery_writer().behind());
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
        FakeEditor units(mission.session, Editor::units);
        FakeEditor settings(mission.session, Editor::map_settings);
        units.type(1, "a=typed;");
        settings.type(3, "c=typed;");
        QWidget window;
        QSignalSpy told(&mission.session, &EditingSession::changed);

        QVERIFY(mission.session.save_everything(&window));
        const QByteArray both = crlf_lines(QList<QByteArray>{"a=typed;", "b=2;", "c=typed;"});
        QCOMPARE(mission.bytes_on_disk(), both);
        // One change, told once: both editors' edits went into the table, and it was written.
        QCOMPARE(told.count(), 1);
        const auto change = told.at(0).at(0).value<MissionChange>();
        QCOMPARE(change.kind, MissionChange::Kind::written);
        QVERIFY(change.table_changed);
        QVERIFY(change.took_pending_edits_of(Editor::units));
        QVERIFY(change.took_pending_edits_of(Editor::map_settings));
        QCOMPARE(mission.session.undo_stack().count(), 1);
        QVERIFY(!mission.session.has_unsaved_changes());
        QCOMPARE(recovered(mission), std::nullopt);
    }

    // A user who chose not to write a value the game would misread stops the write, and no
    // editor's edits go into the table; nothing typed is lost.
    void declining_a_misread_value_stops_the_write() {
        MissionFixture mission(original);
        FakeEditor units(mission.session, Editor::units);
        FakeEditor settings(mission.session, Editor::map_settings);
        units.type(1, "a=typed;");
        settings.type(3, "c=3;;");
        QWidget window;

        {
            MessageBoxAnswers decline(QMessageBox::Cancel);
            QVERIFY(!mission.session.save_everything(&window));
            QCOMPARE(decline.texts().size(), 1);
            QVERIFY2(decline.text().contains("Line 3"), qPrintable(decline.text()));
        }
        QCOMPARE(mission.bytes_on_disk(), original);
        QCOMPARE(qt_bytes(mission.session.document().bytes()), original);
        QVERIFY(!mission.session.can_undo());
        QVERIFY(mission.session.has_unsaved_changes());
        QCOMPARE(recovered_in_time(mission),
                 crlf_lines(QList<QByteArray>{"a=typed;", "b=2;", "c=3;;"}));

        // Closing asks; its Save is the same save, and declining keeps the mission open.
        MessageBoxAnswers save({QMessageBox::Save, QMessageBox::Cancel});
        QVERIFY(!mission.session.may_close(&window));
        QCOMPARE(save.texts().size(), 2);
        QVERIFY2(save.texts().at(1).contains("Line 3"), qPrintable(save.texts().at(1)));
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
        FakeEditor settings(mission.session, Editor::map_settings);
        settings.type(2, "b=typed;");
        QWidget window;

        MessageBoxAnswers answers(answer);
        QCOMPARE(mission.session.may_close(&window), closes);
        QCOMPARE(answers.texts().size(), 1);
        QCOMPARE(mission.bytes_on_disk(),
                 written ? crlf_lines(QList<QByteArray>{"a=1;", "b=typed;", "c=3;"}) : original);
        // Discarded changes leave no recovery file to offer next time.
        QCOMPARE(recovered_in_time(mission).has_value(), answer == QMessageBox::Cancel);
    }

    // Written off the window's thread, a recovery file that cannot be written is still said,
    // and only once.
    void a_recovery_typing_cannot_keep_is_said_once() {
        TemporaryWinePrefix prefix;
        prefix.put_mission("Cc01.ota", original.toStdString());
        // A file stands where the state folder should be.
        prefix.put_mission("state", "");
        set_environment("XDG_STATE_HOME", prefix.file("state").string());
        EditingSession session(loaded_mission(fixture_game_path));
        FakeEditor units(session, Editor::units);
        MessageBoxAnswers answers(QMessageBox::Ok);

        for (const char* typed : {"a=typed;", "a=typed again;"}) {
            units.type(1, typed);
            QVERIFY(QTest::qWaitFor([&session] { return !session.recovery_writer().behind(); }));
        }
        QTRY_COMPARE(answers.texts().size(), 1);
        QVERIFY2(answers.text().contains(QStringLiteral("Not a directory")),
                 qPrintable(answers.text()));
        QVERIFY(session.save_everything(nullptr));
    }
};

QTEST_MAIN(SessionTypedEditsTest)
#include "session_typed_edits_test.moc"

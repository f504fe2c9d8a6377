#include "mission_fixture.hpp"

#include "window_support/session_steps.hpp"

#include <QSignalSpy>
#include <QTest>

#include <string>

using namespace kestrel;
using namespace kestrel::tests;

namespace {

const QByteArray original = crlf_lines(QList<QByteArray>{"a=1;", "b=2;", "c=3;"});

// A change of one line to a text of its own, named after the line.
void change_line(EditingSession& session, int line, const std::string& text) {
    session.change([&](MissionDocument& table) { table.set_line(line, text); }, {},
                   QStringLiteral("Change of line %1").arg(line));
}

std::string line(const EditingSession& session, int at) {
    return std::string(session.document().line(at));
}

// What the changes told, kind by kind.
QList<MissionChange::Kind> kinds(const QSignalSpy& told) {
    QList<MissionChange::Kind> seen;
    for (const QList<QVariant>& arguments : told)
        seen << arguments.at(0).value<MissionChange>().kind;
    return seen;
}

} // namespace

class SessionUndoTest : public QObject {
    Q_OBJECT

  private slots:
    void steps_are_taken_back_and_made_again_in_order() {
        MissionFixture mission(original);
        EditingSession& session = mission.session;
        QVERIFY(!session.undo_stack().canUndo());
        change_line(session, 1, "a=one;");
        change_line(session, 2, "b=two;");
        QCOMPARE(session.undo_stack().undoText(), QStringLiteral("Change of line 2"));

        session.undo();
        QCOMPARE(line(session, 2), "b=2;");
        session.undo();
        QCOMPARE(line(session, 1), "a=1;");
        QVERIFY(!session.undo_stack().canUndo());
        session.redo();
        QCOMPARE(line(session, 1), "a=one;");
        session.redo();
        QCOMPARE(line(session, 2), "b=two;");
        QVERIFY(!session.undo_stack().canRedo());
    }

    void a_new_step_ends_what_could_be_made_again() {
        MissionFixture mission(original);
        EditingSession& session = mission.session;
        change_line(session, 1, "a=one;");
        change_line(session, 2, "b=two;");
        session.undo();
        change_line(session, 3, "c=three;");
        QVERIFY(!session.undo_stack().canRedo());
        session.undo();
        QCOMPARE(line(session, 3), "c=3;");
        session.undo();
        QCOMPARE(line(session, 1), "a=1;");
        QCOMPARE(line(session, 2), "b=2;");
    }

    // Typed edits that Undo takes out of the fields are brought back by the next Redo, before
    // anything undone earlier.
    void typed_edits_taken_back_are_made_again_first() {
        MissionFixture mission(original);
        EditingSession& session = mission.session;
        change_line(session, 1, "a=one;");
        session.undo();
        QSignalSpy told(&session, &EditingSession::changed);
        const TypedEdits typed{{Editor::map_settings, 0, {}, {}}, {"typed"}};
        session.take_back_typed_edits(typed, QStringLiteral("the map settings"));
        QCOMPARE(session.undo_stack().redoText(), QStringLiteral("Typing in the map settings"));

        session.redo();
        session.redo();
        QCOMPARE(kinds(told),
                 (QList<MissionChange::Kind>{MissionChange::Kind::typed_edits_taken_back,
                                             MissionChange::Kind::typed_edits_brought_back,
                                             MissionChange::Kind::made_again}));
        QCOMPARE(told.at(1).at(0).value<MissionChange>().typed, typed);
        QCOMPARE(line(session, 1), "a=one;");
        // Back in the fields, the typed edits are no step: the next undo is the change's.
        session.undo();
        QCOMPARE(line(session, 1), "a=1;");
        QVERIFY(!session.undo_stack().canUndo());
    }

    void keeps_the_latest_steps_and_their_memory() {
        // A mission without a file, so that no recovery file is written at each step.
        MissionFile in_memory;
        in_memory.document().replace_with(*MissionDocument::from_bytes(original.toStdString()));
        EditingSession session(std::move(in_memory));
        for (int step = 1; step <= EditingSession::most_steps + 5; ++step)
            change_line(session, 1, "a=" + std::to_string(step) + ";");
        QCOMPARE(session.undo_stack().count(), EditingSession::most_steps);
        QVERIFY(session.undo_memory() >=
                static_cast<std::size_t>(EditingSession::most_steps) * sizeof(TableChangeStep));
        for (int step = 0; step < EditingSession::most_steps; ++step)
            session.undo();
        QVERIFY(!session.undo_stack().canUndo());
        QCOMPARE(line(session, 1), "a=5;");
        session.redo();
        QCOMPARE(line(session, 1), "a=6;");
    }
};

QTEST_MAIN(SessionUndoTest)
#include "session_undo_test.moc"

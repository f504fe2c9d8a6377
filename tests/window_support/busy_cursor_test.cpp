#include "window_support/busy_cursor.hpp"

#include <QApplication>
#include <QTest>

#include <stdexcept>

using namespace kestrel;

namespace {

[[nodiscard]] bool waiting() {
    return QApplication::overrideCursor() &&
           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

} // namespace

class BusyCursorTest : public QObject {
    Q_OBJECT

  private slots:
    // A long load or save shows the wait cursor, and leaves the cursor as it found it, a failure
    // thrown included.
    void the_wait_cursor_shows_only_while_work_runs() {
        QVERIFY(!waiting());
        QCOMPARE(while_busy([] { return waiting(); }), true);
        QVERIFY(!waiting());

        QVERIFY_THROWS_EXCEPTION(std::runtime_error, while_busy([]() -> int {
                                     throw std::runtime_error("the disk went away");
                                 }));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(BusyCursorTest)
#include "busy_cursor_test.moc"

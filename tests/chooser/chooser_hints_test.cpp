#include "chooser_driver.hpp"
#include "message_box_answers.hpp"
#include "temporary_wine_prefix.hpp"

#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace kestrel;
using namespace kestrel::tests;

class ChooserHintsTest : public QObject {
    Q_OBJECT

  private slots:
    void a_one_digit_number_is_pointed_to_its_two_digit_file() {
        TemporaryWinePrefix prefix;
        prefix.put_mission("Cc03.ota", "three\r\n");
        ChooserDriver chooser;
        chooser.window.show();
        chooser.mission_number()->lineEdit()->setText(QStringLiteral("3"));
        {
            MessageBoxAnswers answer(QMessageBox::Ok);
            chooser.press(chooser.edit_units_button());
            QVERIFY(answer.text().contains(QDir::toNativeSeparators(
                QString::fromStdWString(prefix.file("Cc3.ota").wstring()))));
            QVERIFY2(answer.text().contains(QStringLiteral(
                         "The file Cc03.ota is there: mission numbers have two digits, so "
                         "choose \"03\" to open it.")),
                     qPrintable(answer.text()));
        }
        QVERIFY(chooser.window.isVisible());
        QVERIFY(!chooser.opened);
    }

    void the_mission_number_explains_itself() {
        ChooserDriver chooser;
        QCOMPARE(chooser.mission_number()->toolTip(), "Mission number\nRange: 01 to 25");
    }
};

QTEST_MAIN(ChooserHintsTest)
#include "chooser_hints_test.moc"

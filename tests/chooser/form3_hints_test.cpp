#include "chooser/form3.hpp"
#include "document/mission_document.hpp"
#include "message_box_answers.hpp"
#include "window_controls.hpp"
#include "wine_prefix.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kestrel;
using kestrel::testing::control;
using kestrel::testing::MessageBoxAnswers;
using kestrel::testing::WinePrefix;

class Form3HintsTest : public QObject {
    Q_OBJECT

  private slots:
    void a_one_digit_number_is_pointed_to_its_two_digit_file() {
        WinePrefix prefix;
        prefix.put(QStringLiteral("Cc03.ota"), "three\r\n");
        MissionDocument document;
        Form3 chooser(document);
        chooser.show();
        auto* number = control<QComboBox>(chooser, "Combo1");
        number->lineEdit()->setText(QStringLiteral("3"));
        {
            MessageBoxAnswers answer(QMessageBox::Ok);
            QTest::mouseClick(control<QPushButton>(chooser, "Command1"), Qt::LeftButton);
            QVERIFY(answer.text().contains(QDir::toNativeSeparators(prefix.file("Cc3.ota"))));
            QVERIFY2(answer.text().contains(QStringLiteral(
                         "The file Cc03.ota is there: mission numbers have two digits, so "
                         "choose \"03\" to open it.")),
                     qPrintable(answer.text()));
        }
        QVERIFY(chooser.isVisible());
        QCOMPARE(document.line_count(), 0);
    }

    void the_mission_number_explains_itself() {
        MissionDocument document;
        Form3 chooser(document);
        QCOMPARE(control<QComboBox>(chooser, "Combo1")->toolTip(),
                 "Mission number\nRange: 01 to 25");
    }
};

QTEST_MAIN(Form3HintsTest)
#include "form3_hints_test.moc"

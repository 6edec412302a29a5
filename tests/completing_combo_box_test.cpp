// SPDX-License-Identifier: MIT
// Completion in the hippodrome box, and when the change handler is told.
#include "Unit1.h"
#include "fonts.h"
#include "window_test_support.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

#include <tuple>

namespace {

// Every text the change handler would see, in order.
struct TChangeLog {
    // The connection writes through this log's own address and lasts as long as the box, so the
    // box must not emit Change once the log has gone.
    explicit TChangeLog(TCompletingComboBox* box)
    {
        // Text() is read at the moment of the signal, so a completion that is told shows up with
        // its completed rest already in place.
        QObject::connect(box, &TCompletingComboBox::Change, [this, box] { texts << box->Text(); });
    }
    QStringList texts;
};

// Goes through real key presses. Ctrl+A comes first because Backspace alone would take just one
// character or the selected rest.
void ClearText(TCompletingComboBox* box)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

}  // namespace

class CompletingComboBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpDesignFonts(); }

    // clang-format off
    void completion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("changes");  // texts the handler saw after the text was cleared

        QTest::newRow("İ completes İZMİR") << "İ" << "İZMİR" << "ZMİR" << QStringList{"İZMİR"};
        // The typed letter stays as typed and the item supplies the rest: "a" plus "DANA".
        QTest::newRow("lower-case a keeps its case") << "a" << "aDANA" << "DANA" << QStringList{"aDANA"};
        QTest::newRow("i is the lower case of İ") << "i" << "iZMİR" << "ZMİR" << QStringList{"iZMİR"};
        // The first letter already gives eLAZIĞ and is told. The next four match the same item, so
        // the text turns into elazıĞ without another entry in the log.
        QTest::newRow("ı is the lower case of I") << "elazı" << "elazıĞ" << "Ğ" << QStringList{"eLAZIĞ"};
        QTest::newRow("ş matches Ş") << "ş" << "şANLI URFA" << "ANLI URFA" << QStringList{"şANLI URFA"};
        QTest::newRow("first item in list order") << "A" << "ADANA" << "DANA" << QStringList{"ADANA"};
        // A gives ADANA with DANA selected; N replaces that selection, and AN now matches ANKARA,
        // a different item, so the handler hears twice.
        QTest::newRow("a different item tells the handler") << "AN" << "ANKARA" << "KARA" << QStringList{"ADANA", "ANKARA"};
        QTest::newRow("the same item again stays quiet") << "AD" << "ADANA" << "ANA" << QStringList{"ADANA"};
        QTest::newRow("plain I is not İ") << "I" << "I" << "" << QStringList{"I"};
        QTest::newRow("no match inserts the character") << "XY" << "XY" << "" << QStringList{"X", "XY"};
        // K selects OCAELİ as the rest, and x overwrites it. A miss is told with the bare text.
        QTest::newRow("a match after a miss") << "Kx" << "Kx" << "" << QStringList{"KOCAELİ", "Kx"};
    }
    // clang-format on

    void completion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(QStringList, changes);

        TForm1 form;
        TCompletingComboBox* box = form.ComboBox1;
        // Cleared before the log is attached, so the starting ADANA and its removal leave no
        // entries.
        ClearText(box);
        QCOMPARE(box->Text(), QString());
        TChangeLog log(box);
        TypeText(box, typed);
        QCOMPARE(box->Text(), text);
        QCOMPARE(box->lineEdit()->selectedText(), selected);
        QCOMPARE(log.texts, changes);
    }

    // A letter an input method commits (a phone keyboard, a compose key)
    // completes as a typed one does, and the window takes its divisor.
    void inputMethodLettersComplete()
    {
        TForm1 form;
        TCompletingComboBox* box = form.ComboBox1;
        // The şANLI URFA case has to run first: a name that matches nothing leaves the divisor
        // alone, so after ŞANLI URFA it would read 5, not 0.
        QCOMPARE(form.PoolDivisor, 0);
        // The typed letter keeps its case: şANLI URFA names no hippodrome.
        for (const auto& [letter, name, rest, divisor] :
             {std::tuple{"ş", "şANLI URFA", "ANLI URFA", 0}, std::tuple{"Ş", "ŞANLI URFA", "ANLI URFA", 5},
              std::tuple{"İ", "İZMİR", "ZMİR", 7}}) {
            ClearText(box);
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8(letter));
            QApplication::sendEvent(box, &commit);
            QCOMPARE(box->Text(), QString::fromUtf8(name));
            QCOMPARE(box->lineEdit()->selectedText(), QString::fromUtf8(rest));
            QCOMPARE(form.PoolDivisor, divisor);
        }
        // A composition still under way completes nothing.
        ClearText(box);
        // Only preedit text is set here and the commit string stays empty, so there is no letter
        // to complete yet.
        QInputMethodEvent composing(QStringLiteral("i"), {});
        QApplication::sendEvent(box, &composing);
        QCOMPARE(box->lineEdit()->selectedText(), QString());
    }

    void editsTellTheHandler()
    {
        TForm1 form;
        TCompletingComboBox* box = form.ComboBox1;
        TChangeLog log(box);
        // End drops any selection, so Backspace removes just the last A. ADAN must not be
        // completed back to ADANA, or deleting would be impossible.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(log.texts, (QStringList{"ADAN", "ADAN "}));
    }

    void arrowKeysPickTheNextItem()
    {
        TForm1 form;
        TCompletingComboBox* box = form.ComboBox1;
        TChangeLog log(box);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->Text(), QString("İZMİR"));
        QCOMPARE(log.texts, QStringList{"İZMİR"});
    }

    void typingReplacesTheCompletedRest()
    {
        TForm1 form;
        TCompletingComboBox* box = form.ComboBox1;
        ClearText(box);
        QTest::keyClicks(box, "d");
        QCOMPARE(box->Text(), QString("dİYARBAKIR"));
        // The selected İYARBAKIR goes and d stays, so x makes dx, which no item starts with.
        QTest::keyClick(box, Qt::Key_Delete);  // drop the completed rest
        QTest::keyClicks(box, "x");
        QCOMPARE(box->Text(), QString("dx"));
    }

    void pickingFromTheList()
    {
        TWindow w;
        TChangeLog log(w.form.ComboBox1);
        w.user.PickHippodrome("DİYARBAKIR");
        QCOMPARE(log.texts, QStringList{"DİYARBAKIR"});
    }

    void enterDoesNotPickByCase()
    {
        TForm1 form;
        TCompletingComboBox* box = form.ComboBox1;
        ClearText(box);
        QTest::keyClicks(box, "bursa");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->Text(), QString("bursa"));  // not turned into BURSA
        // An editable QComboBox by default adds the text confirmed with Enter as a new item; the
        // list must keep its nine hippodromes.
        QCOMPARE(box->count(), 9);
    }
};

QTEST_MAIN(CompletingComboBoxTest)
#include "completing_combo_box_test.moc"

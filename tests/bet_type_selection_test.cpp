// SPDX-License-Identifier: MIT
// Choosing a pool prepares the fields, the buttons and the menu for it.
#include "fonts.h"
#include "window_test_support.h"

#include <QtTest>

namespace {

// One field as "text|on|colour" (colour by name), amount last.
QStringList FieldStates(const TForm1& form)
{
    // Rows are compared by position, so the order here must match the expected lists: the leg
    // fields edit2 to edit7, then edit1. A locked leg field reads "0|off|#c0c0c0".
    QStringList states;
    for (const TNumberEdit* e :
         std::initializer_list<const TNumberEdit*>{form.edit2, form.edit3, form.edit4, form.edit5, form.edit6, form.edit7, form.edit1})
        states << e->Text() + (e->isEnabled() ? "|on|" : "|off|") + e->Color().name();
    return states;
}

// White starts at the separator and holds no value, so alone it stands for an open, empty field,
// and "12" + White gives "12|on|#ffffff". Locked carries its own 0.
const QString White = "|on|#ffffff";
const QString Locked = "0|off|#c0c0c0";

}  // namespace

class BetTypeSelectionTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, so the fonts are set before a window is
    // built.
    void initTestCase() { SetUpDesignFonts(); }

    // clang-format off
    void choosingAPool_data()
    {
        QTest::addColumn<int>("before");  // pool chosen first (0: none), with all fields filled
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("fields");
        const QString defaultColour = QApplication::palette().color(QPalette::Active, QPalette::Base).name();

        // The six-leg pool leaves the amount at its start-up 0 and in the palette's base colour;
        // the other three pools set it to 1 on white.
        QTest::newRow("six-leg from start-up") << 0 << 1
            << QStringList{White, White, White, White, White, White, "0|on|" + defaultColour};
        QTest::newRow("five-leg from start-up") << 0 << 2
            << QStringList{Locked, White, White, White, White, White, "1|on|#ffffff"};
        QTest::newRow("four-leg from start-up") << 0 << 3
            << QStringList{Locked, Locked, White, White, White, White, "1|on|#ffffff"};
        QTest::newRow("three-leg from start-up") << 0 << 4
            << QStringList{Locked, Locked, Locked, White, White, White, "1|on|#ffffff"};
        // Leg values survive a change of pool; the six-leg pool keeps the amount too.
        QTest::newRow("six-leg to five-leg") << 1 << 2
            << QStringList{Locked, "12" + White, "13" + White, "14" + White, "15" + White, "16" + White, "1|on|#ffffff"};
        // The three-leg pool locks edit2 to edit4, so nothing is typed there and they open with 0,
        // while 14, 15 and 16 stay.
        QTest::newRow("three-leg to six-leg") << 4 << 1
            << QStringList{"0" + White, "0" + White, "0" + White, "14" + White, "15" + White, "16" + White, "58076|on|#ffffff"};
        // The 13 typed in edit4 under the four-leg pool goes back to 0 when the three-leg pool
        // locks that field.
        QTest::newRow("four-leg to three-leg") << 3 << 4
            << QStringList{Locked, Locked, Locked, "14" + White, "15" + White, "16" + White, "1|on|#ffffff"};
    }
    // clang-format on

    void choosingAPool()
    {
        QFETCH(int, before);
        QFETCH(int, chosen);
        QFETCH(QStringList, fields);

        // A new window for each data row, so nothing typed for one row reaches the next.
        TWindow w;
        TForm1& form = w.form;
        TUser& user = w.user;
        if (before) {
            user.ChoosePool(before);
            int race = 0;
            for (TJvFloatEdit2* e : {form.edit2, form.edit3, form.edit4, form.edit5, form.edit6, form.edit7}) {
                // Counted for locked fields too, so a value depends on the field's place and not
                // on the pool: edit5 gets 14 under any pool that opens it.
                ++race;
                if (e->isEnabled()) user.Retype(e, QString::number(10 + race));
            }
            user.Retype(form.edit1, "58076");
            QCOMPARE(user.Calculate().shown, false);  // results are up before the change of pool
            // Without this check the test for hidden labels below could pass on results that had
            // never been shown.
            QVERIFY(!form.Label12->isHidden());
        }
        user.ChoosePool(chosen);

        QVERIFY(form.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(chosen))->isChecked());
        QCOMPARE(FieldStates(form), fields);
        QVERIFY(form.Button1->isEnabled());
        QVERIFY(form.rnek1->isEnabled());
        QVERIFY(!form.emizle1->isEnabled());  // only "Örnek" enables it
        // isHidden() tells whether the label itself is hidden, whatever the state of its parent
        // window.
        for (QLabel* l : {form.Label10, form.Label13, form.Label14, form.Label12}) QVERIFY(l->isHidden());
        QCOMPARE(form.ComboBox1->Text(), QString("ADANA"));
    }

    void lockedFieldsShowTheDisabledLook()
    {
        TWindow w;
        TForm1& form = w.form;
        TUser& user = w.user;
        user.ChoosePool(4);
        // Pool 4 locks edit2 to edit4, so edit2 stands for a locked field and edit5 is the first
        // open one.
        QCOMPARE(form.edit2->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(form.edit5->alignment(), Qt::AlignCenter);
        // The palette keeps white for the disabled state, although Color() of a locked field gives
        // #c0c0c0.
        QCOMPARE(form.edit2->palette().color(QPalette::Disabled, QPalette::Base), QColor(255, 255, 255));
    }

    void onlyTheCheckedRadioButtonIsATabStop()
    {
        TWindow w;
        TForm1& form = w.form;
        TUser& user = w.user;
        // The policy is masked with TabFocus because a button may accept focus by click as well;
        // only the Tab bit matters here.
        const QList<QRadioButton*> radios{form.RadioButton1, form.RadioButton2, form.RadioButton3, form.RadioButton4};
        // Until a pool is chosen, the first pool is the tab stop that lets the keyboard in.
        for (QRadioButton* r : radios) QCOMPARE(bool(r->focusPolicy() & Qt::TabFocus), r == form.RadioButton1);
        user.ChoosePool(2);
        for (QRadioButton* r : radios) QCOMPARE(bool(r->focusPolicy() & Qt::TabFocus), r == form.RadioButton2);
        // The policies alone don't prove where Tab leads, so a real key press from the button must
        // land on the checked radio button.
        form.Button1->setFocus();
        QTest::keyClick(form.Button1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.RadioButton2);
    }

    void radioButtonsCannotAllBeUnchecked()
    {
        TWindow w;
        TForm1& form = w.form;
        TUser& user = w.user;
        user.ChoosePool(2);
        // A second click on the checked button must leave it checked; only choosing another pool
        // clears it.
        user.ChoosePool(2);
        QVERIFY(form.RadioButton2->isChecked());
        user.ChoosePool(3);
        QVERIFY(!form.RadioButton2->isChecked());
        QVERIFY(form.RadioButton3->isChecked());
    }
};

QTEST_MAIN(BetTypeSelectionTest)
#include "bet_type_selection_test.moc"

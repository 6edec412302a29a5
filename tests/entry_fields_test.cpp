// SPDX-License-Identifier: MIT
// The two kinds of entry field, driven by recorded key events and pastes:
// what typing accepts and refuses, what pasting keeps, how a value is read
// and how setting a value clamps.
#include "Unit1.h"
#include "fonts.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QClipboard>
#include <QtTest>

namespace {

// The clicks are only recorded here; nothing reaches a field until simulate() runs, so a data row
// can be built before any form exists. Each character is its own key click, so a field judges them
// one at a time: "100" is three decisions, and only the last is refused.
QTestEventList Typed(const QString& keys)
{
    QTestEventList events;
    events.addKeyClicks(keys);
    return events;
}

// Ctrl+V reads the clipboard when the events are simulated, not when they are recorded, so the
// test must fill the clipboard before it calls simulate().
QTestEventList Pasted()
{
    QTestEventList events;
    events.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    return events;
}

// Finds a field by its object name, whichever kind of entry field it is. The result is null when
// no such child exists, so the caller checks it before use.
TNumberEdit* Field(TForm1& form, const QString& name) { return form.findChild<TNumberEdit*>(name); }

}  // namespace

class EntryFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpDesignFonts(); }
    // The default locale belongs to the whole process. This runs after each test function and also
    // after each data row, so a locale set for one row is not inherited by the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Tab selects a field's text and leaving it deselects it, as ever, though
    // these two changes are kept from the screen reader.
    void tabSelectsTheTextAndLeavingDeselectsIt()
    {
        TWindow w;
        w.form.show();
        // Keyboard focus needs a window that is really on screen, so the test waits for it before
        // moving the focus.
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        // The pool comes first because it decides which fields Example fills. The six-leg pool
        // fills all of them, so both edit2 and edit3 are enabled and hold text for the Tab steps
        // below.
        w.user.ChoosePool(1);
        w.user.Example();
        // The reason matters: a line edit selects its whole text when focus arrives by Tab, but
        // not for a plain setFocus() call.
        w.form.edit2->setFocus(Qt::TabFocusReason);
        // Without this check the next comparison would also pass for an empty field, with nothing
        // selected.
        QVERIFY(!w.form.edit2->text().isEmpty());
        QCOMPARE(w.form.edit2->selectedText(), w.form.edit2->text());
        QTest::keyClick(w.form.edit2, Qt::Key_Tab);
        QVERIFY(!w.form.edit2->hasFocus());
        QVERIFY(!w.form.edit2->hasSelectedText());
        QCOMPARE(w.form.edit3->selectedText(), w.form.edit3->text());
        QTest::keyClick(w.form.edit3, Qt::Key_7);  // typing replaces the selection
        QCOMPARE(w.form.edit3->text(), QString("7"));
    }

    // A screen reader reads a field's text in attribute runs: the whole text
    // is one run, so that no character is left out of what it speaks (with
    // Qt's own runs, one per character and empty, Orca spoke 5,75 as "5,7").
    void screenReaderReadsTheWholeText()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // One field of each kind is tested, the decimal edit2 and the whole-number edit1, since
        // both must offer the same accessible text.
        for (QLineEdit* field : {static_cast<QLineEdit*>(form.edit2), static_cast<QLineEdit*>(form.edit1)}) {
            field->setEnabled(true);
            field->setText(field == form.edit1 ? "1907864" : "5,75");
            field->selectAll();
            field->repaint();  // the line edit places its text when it paints
            // Qt keeps and owns this interface, so the test does not delete it.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
            QCOMPARE(a->role(), QAccessible::EditableText);
            QVERIFY(a->state().editable && a->state().selectableText);
            QAccessibleTextInterface* text = a->textInterface();
            QVERIFY(text && a->editableTextInterface());
            const int length = static_cast<int>(field->text().size());
            QCOMPARE(text->characterCount(), length);
            QCOMPARE(text->text(0, length), field->text());
            for (int offset = 0; offset < length; ++offset) {
                // The -1 values make a call that leaves its outputs untouched fail the
                // comparisons. Each offset is asked separately, because every position must report
                // the same run from 0 to the end.
                int start = -1, end = -1;
                text->attributes(offset, &start, &end);
                QCOMPARE(start, 0);
                QCOMPARE(end, length);
            }
            int start = -1, end = -1;
            QCOMPARE(text->selectionCount(), 1);
            text->selection(0, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, length);
            QCOMPARE(a->text(QAccessible::Value), field->text());
            // Each character lies inside the field, left of the next.
            const QRect shown(field->mapToGlobal(QPoint(0, 0)), field->size());
            for (int offset = 0; offset < length; ++offset) {
                const QRect r = text->characterRect(offset);
                QVERIFY2(shown.contains(r), qPrintable(QString::number(offset)));
                // Strictly increasing left edges rule out characters reported at one shared place,
                // which the containment check alone would let through.
                if (offset > 0) QVERIFY(r.left() > text->characterRect(offset - 1).left());
                const int at = text->offsetAtPoint(r.center());  // before or after the character, by the half
                QVERIFY2(at == offset || at == offset + 1, qPrintable(QString::number(offset)));
            }
        }
    }

    // Ranges are read and written as [start, end) positions, never as a start
    // and a length: a screen reader asks for the characters around the caret
    // and sets selections that way.
    void accessibleRangesArePositions()
    {
        TForm1 form;
        form.edit2->setEnabled(true);
        form.edit2->setText("5,75");
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form.edit2);
        QAccessibleTextInterface* text = a->textInterface();
        QAccessibleEditableTextInterface* editable = a->editableTextInterface();
        QVERIFY(text && editable);
        // QLineEdit takes a start and a length here, so 2, 2 covers positions 2 to 4. The
        // accessible interface must report the same selection as 2 and 4.
        form.edit2->setSelection(2, 2);  // "75"
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(start, 2);
        QCOMPARE(end, 4);  // an end, not a length
        QCOMPARE(text->text(1, 3), QString(",7"));
        QCOMPARE(text->text(2, 4), QString("75"));
        // The first argument is the index of the selection, and a line edit has only number 0. The
        // positions 1 to 3 of "5,75" cover ",7".
        text->setSelection(0, 1, 3);
        QCOMPARE(form.edit2->selectedText(), QString(",7"));
        // Only the comma, position 1 up to 2, is replaced. Read as a start and a length, the call
        // would take ",7" and leave "505".
        editable->replaceText(1, 2, "0");
        QCOMPARE(form.edit2->text(), QString("5075"));
        editable->deleteText(2, 4);
        QCOMPARE(form.edit2->text(), QString("50"));
    }

    // clang-format off
    void typingAndPasting_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("start");      // text before the events
        QTest::addColumn<QString>("clipboard");  // for Ctrl+V
        QTest::addColumn<QTestEventList>("events");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");

        // Race fields: at most 99.99, at least 0, five characters.
        QTest::newRow("99,99 is accepted") << "edit2" << QChar(',') << "" << "" << Typed("99,99") << "99,99" << 99.99;
        QTest::newRow("third digit making 100 is refused") << "edit2" << QChar(',') << "" << "" << Typed("100") << "10" << 10.0;
        QTest::newRow("sixth character is refused") << "edit3" << QChar(',') << "" << "" << Typed("10,501") << "10,50" << 10.5;
        // The refused minus leaves the field empty, and the 5 that follows is then judged alone. A
        // refusal does not stop later keys.
        QTest::newRow("minus is refused") << "edit4" << QChar(',') << "" << "" << Typed("-5") << "5" << 5.0;
        QTest::newRow("letters are refused") << "edit5" << QChar(',') << "" << "" << Typed("5a,b7") << "5,7" << 5.7;
        QTest::newRow("plus is accepted") << "edit6" << QChar(',') << "" << "" << Typed("+5") << "+5" << 5.0;
        QTest::newRow("full stop under a comma locale") << "edit7" << QChar(',') << "" << "" << Typed("5.5") << "55" << 55.0;
        QTest::newRow("full stop locale") << "edit2" << QChar('.') << "" << "" << Typed("5.75") << "5.75" << 5.75;
        QTest::newRow("comma under a full-stop locale") << "edit2" << QChar('.') << "" << "" << Typed("5,75") << "57" << 57.0;  // the last 5 would make 575
        // "5,," is no number and reads as 0, which is within 0 to 99.99, so the range check lets
        // the second separator through.
        QTest::newRow("two separators can be typed") << "edit2" << QChar(',') << "" << "" << Typed("5,,5") << "5,,5" << 0.0;
        QTest::newRow("more than two decimals can be typed") << "edit2" << QChar(',') << "" << "" << Typed("1,234") << "1,234" << 1.234;
        // Typing 9 at the front would give 910, above 99.99. The check looks at the text that
        // would result, not at the typed character alone.
        QTest::newRow("insertion in the middle is checked") << "edit2" << QChar(',') << "10" << ""
            << [] { QTestEventList e; e.addKeyClick(Qt::Key_Home); e.addKeyClicks("9"); return e; }() << "10" << 10.0;
        // Two steps left from the end of "10,50" put the cursor just after the comma, and
        // Backspace removes it. The result, 1050, is over the maximum and still stays.
        QTest::newRow("deleting is not checked") << "edit2" << QChar(',') << "10,50" << ""
            << [] { QTestEventList e; e.addKeyClick(Qt::Key_Left); e.addKeyClick(Qt::Key_Left); e.addKeyClick(Qt::Key_Backspace); return e; }()
            << "1050" << 1050.0;
        // The 7 is judged as the whole new text. Added to the old text it would make 127 and be
        // refused, leaving "12".
        QTest::newRow("typing over a selection") << "edit2" << QChar(',') << "12" << ""
            << [] { QTestEventList e; e.addKeyClick(Qt::Key_A, Qt::ControlModifier); e.addKeyClicks("7"); return e; }() << "7" << 7.0;
        // A paste is held to the length limit but not to the range: five characters remain, and
        // 12345 is far above 99.99.
        QTest::newRow("paste longer than the limit is cut") << "edit2" << QChar(',') << "" << "123456789" << Pasted() << "12345" << 12345.0;
        // The pasted text stays as it is, but reading skips the "e", so "-5e3" is read as -53 and
        // not as -5000.
        QTest::newRow("pasted out-of-range value is kept") << "edit3" << QChar(',') << "" << "-5e3" << Pasted() << "-5e3" << -53.0;
        QTest::newRow("pasted tab text is kept") << "edit3" << QChar(',') << "" << "\t5" << Pasted() << "\t5" << 5.0;

        // Amount: at least 1, at most 5,000,000, nine characters, digits only.
        QTest::newRow("5000000 is accepted") << "edit1" << QChar(',') << "" << "" << Typed("5000000") << "5000000" << 5e6;
        QTest::newRow("eighth digit over the maximum is refused") << "edit1" << QChar(',') << "" << "" << Typed("50000001") << "5000000" << 5e6;
        // The amount's minimum is 1, so a lone 0 is out of range. The next row shows that the same
        // key is fine where the whole text still reads at least 1.
        QTest::newRow("0 into an empty amount is refused") << "edit1" << QChar(',') << "" << "" << Typed("0") << "" << 0.0;
        QTest::newRow("05 is accepted and reads 5") << "edit1" << QChar(',') << "5" << ""
            << [] { QTestEventList e; e.addKeyClick(Qt::Key_Home); e.addKeyClicks("0"); return e; }() << "05" << 5.0;
        QTest::newRow("only digits") << "edit1" << QChar(',') << "" << "" << Typed("1,5+2a") << "152" << 152.0;
        // A refused key must not delete the selection either: the old amount is still there in
        // full afterwards.
        QTest::newRow("selecting all and typing 0 is refused") << "edit1" << QChar(',') << "58076" << ""
            << [] { QTestEventList e; e.addKeyClick(Qt::Key_A, Qt::ControlModifier); e.addKeyClicks("0"); return e; }() << "58076" << 58076.0;
        QTest::newRow("amount paste is cut to nine") << "edit1" << QChar(',') << "" << "99999999999" << Pasted() << "999999999" << 999999999.0;
        // The amount must be a whole number as it stands, and otherwise reads 0. A race field
        // would drop the "e" and read 15 from the same text.
        QTest::newRow("pasted amount that is no whole number reads 0") << "edit1" << QChar(',') << "" << "1e5" << Pasted() << "1e5" << 0.0;
    }
    // clang-format on

    void typingAndPasting()
    {
        QFETCH(QString, field);
        QFETCH(QChar, separator);
        QFETCH(QString, start);
        QFETCH(QString, clipboard);
        QFETCH(QTestEventList, events);
        QFETCH(QString, text);
        QFETCH(double, value);

        UseSeparator(separator);
        TForm1 form;
        TNumberEdit* edit = Field(form, field);
        QVERIFY(edit);
        // A disabled field ignores typing, so it is enabled before any events are sent.
        edit->setEnabled(true);
        edit->SetText(start);
        // Rows that type at the end rely on this position. The others move the cursor themselves
        // with Home, Left or Ctrl+A.
        edit->setCursorPosition(static_cast<int>(start.size()));
        if (!clipboard.isEmpty()) QApplication::clipboard()->setText(clipboard);
        events.simulate(edit);
        QCOMPARE(edit->Text(), text);
        // The two kinds return different number types. The whole number is widened to double so
        // that one value column serves both, and amounts of nine digits fit a double exactly.
        if (auto* decimal = qobject_cast<TJvFloatEdit2*>(edit))
            QCOMPARE(decimal->Value(), value);
        else
            QCOMPARE(static_cast<double>(qobject_cast<TJvIntegerEdit*>(edit)->Value()), value);
    }

    // clang-format off
    void valueReading_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("5x reads 5") << QChar(',') << "5x" << 5.0;
        // Under a full stop the comma is no number character. It is dropped and the digits close
        // up, giving 575 and not 5.75.
        QTest::newRow("comma text under full stop reads 575") << QChar('.') << "5,75" << 575.0;
        QTest::newRow("empty reads 0") << QChar(',') << "" << 0.0;
        QTest::newRow("no number characters") << QChar(',') << "abc" << 0.0;
        QTest::newRow("remainder no number") << QChar(',') << "5,,5" << 0.0;
        // Reading leaves an out-of-range value alone; SetValue is what clamps, as
        // settingAValueClamps shows.
        QTest::newRow("not clamped") << QChar(',') << "150" << 150.0;
        QTest::newRow("negative is read") << QChar(',') << "-3" << -3.0;
        QTest::newRow("exponent letter dropped") << QChar(',') << "1e5" << 15.0;
    }
    // clang-format on
    void valueReading()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, text);
        QFETCH(double, value);
        UseSeparator(separator);
        // The field stands alone without a form, so the value can depend only on its text and the
        // separator in force.
        TJvFloatEdit2 edit;
        edit.SetText(text);
        QCOMPARE(edit.Value(), value);
    }

    void settingAValueClamps()
    {
        UseSeparator(',');
        TForm1 form;
        form.edit1->SetValue(0);
        QCOMPARE(form.edit1->Text(), QString("1"));
        form.edit1->SetValue(9'999'999);
        QCOMPARE(form.edit1->Text(), QString("5000000"));
        form.edit1->SetValue(58076);
        QCOMPARE(form.edit1->Text(), QString("58076"));
        form.edit2->SetValue(0);
        QCOMPARE(form.edit2->Text(), QString("0"));
        // 150 is cut to the maximum 99.99 and then written with the current separator, a comma
        // here.
        form.edit2->SetValue(150);
        QCOMPARE(form.edit2->Text(), QString("99,99"));
        form.edit2->SetValue(-3);
        QCOMPARE(form.edit2->Text(), QString("0"));
        // The separator changes while the form exists, and the next SetValue must already use it.
        // It may not be fixed when the field is created.
        UseSeparator('.');
        form.edit3->SetValue(5.75);
        QCOMPARE(form.edit3->Text(), QString("5.75"));
    }

    void enabledLookAndColour()
    {
        TForm1 form;
        TJvFloatEdit2* edit = form.edit5;
        edit->setColor(Qt::white);
        edit->setEnabled(true);
        QCOMPARE(edit->alignment(), Qt::AlignCenter);
        QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        edit->setColor(QColor(192, 192, 192));
        edit->setEnabled(false);
        QCOMPARE(edit->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // Color() still gives the colour that was set, although the palette checked below shows
        // another one while the field is locked.
        QCOMPARE(edit->Color(), QColor(192, 192, 192));
        // Locked, the field shows the window colour and grey text, never its silver.
        // Those are the design's white and grey (109, 109, 109), whatever the desktop's palette.
        QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Text), QColor(109, 109, 109));
    }

    void disabledFieldsTakeNoTyping()
    {
        TForm1 form;
        // The form is used as created, with no pool chosen and the field not enabled, so this also
        // tests the starting state.
        QTest::keyClicks(form.edit2, "12");
        QCOMPARE(form.edit2->Text(), QString());
    }
};

// Supplies main() with an application object, which the forms and the clipboard need. The moc file
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(EntryFieldsTest)
#include "entry_fields_test.moc"

// SPDX-License-Identifier: MIT
// The window for users who do not use a mouse or a light desktop: every typed
// character passes the field rules whatever the keyboard or input method,
// Enter presses "Hesapla", the whole six-leg example works by keys alone, and
// a dark desktop palette leaves every text in its design colour.
#include "fonts.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QtTest>

namespace {

// Held as int in the test table, because the data columns are declared as int. ikKey sends a key
// press and release; ikInputMethod sends committed text with no key event at all.
enum TInputKind { ikKey, ikInputMethod };

// What colour the text of a control is drawn in, read back from a picture of
// the window: the pixel furthest from the control's most common colour.
struct TInk {
    QColor background;
    QColor ink;
};

// Builds a histogram of the area's colours, takes the most frequent as background, then searches
// the same histogram for the colour furthest from it. Smoothed letter edges are blends of the two,
// so the furthest colour comes from the core of the strokes. The area must lie inside the image.
TInk InkOf(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
    // Forcing alpha to 255 keeps equal colours from being counted apart.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    // Starting at -1 lets the first entry win whatever its count. Between equal counts the hash's
    // iteration order decides, so the area needs one clearly dominant colour.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), background = it.key();
    // Squared distance is enough for comparing, and its largest value, 3 * 255 * 255 = 195075,
    // fits an int.
    const auto distance = [](QRgb a, QRgb b) {
        const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
        return dr * dr + dg * dg + db * db;
    };
    // Starting from the background means that an area of one flat colour returns it as the ink
    // too, so a missing text fails the comparison with black or red.
    QRgb ink = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (distance(it.key(), background) > distance(ink, background)) ink = it.key();
    return {QColor(background), QColor(ink)};
}

// Compares squares to avoid a root: with the default 60 the limit is 3600. Against black, (30, 30,
// 30) gives 2700 and passes, while (40, 40, 40) gives 4800 and does not.
bool Near(const QColor& a, const QColor& b, int tolerance = 60)
{
    const int dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return dr * dr + dg * dg + db * db <= tolerance * tolerance;
}

// A palette as a dark desktop theme hands it to Qt: light texts on dark grounds.
QPalette DarkDesktopPalette()
{
    const QColor light(240, 240, 240), dark(53, 53, 53), darker(36, 36, 36);
    // The arguments are, in order: window text, button, light, dark, mid, text, bright text, base
    // and window. They fill every colour group alike, so the disabled colours have to be set
    // afterwards.
    QPalette p(light, dark, QColor(80, 80, 80), darker, QColor(60, 60, 60), light, Qt::white, darker, dark);
    p.setColor(QPalette::ButtonText, light);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::Base, darker);
    return p;
}

QWidget* Focused() { return QApplication::focusWidget(); }

// Sends the key to whatever holds the focus at that moment, so the tests follow the focus as a
// user would. QVERIFY here leaves only this helper; the failure is recorded against the running
// test.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = Focused();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

}  // namespace

// Qt Test runs the private slots in order, and a slot ending in _data supplies the rows for the
// one it is named after. Each test builds its own TWindow, so no field text or chosen pool carries
// over; the default locale and the application palette are shared and have to be put back.
class KeyboardAndThemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected texts below, such as "19," and "5,75", are written with a comma, so the
        // separator is fixed before any window is built.
        SetUpDesignFonts();
        UseSeparator(u',');
    }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // clang-format off
    void typedTextFollowsTheFieldRules_data()
    {
        // Each row must stream its values in this column order and with exactly these types, which
        // is why the enum and key constants are cast to int.
        QTest::addColumn<bool>("amount");  // the amount field, else a race field
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");

        const int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        // AltGr arrives as Ctrl+Alt on Windows; Option as Alt on macOS.
        QTest::newRow("amount, AltGr @") << true << "5" << int(ikKey) << int(Qt::Key_At) << ctrlAlt << "@" << "5";
        // Alt alone does not make a digit a shortcut: the 7 is typed. In the next row the é
        // arrives the same way and is refused for being no digit.
        QTest::newRow("amount, Alt 7") << true << "5" << int(ikKey) << int(Qt::Key_7) << int(Qt::AltModifier) << "7" << "57";
        QTest::newRow("amount, Option é") << true << "5" << int(ikKey) << int(Qt::Key_E) << int(Qt::AltModifier) << "é" << "5";
        // Another 0 would make 50000000, so the key is dropped and the text stays. The race field
        // below does likewise: 19 followed by 9 would be 199.
        QTest::newRow("amount, AltGr 0 past the maximum") << true << "5000000" << int(ikKey) << int(Qt::Key_0) << ctrlAlt << "0" << "5000000";
        QTest::newRow("race, AltGr 9 past 99,99") << false << "19" << int(ikKey) << int(Qt::Key_9) << ctrlAlt << "9" << "19";
        QTest::newRow("race, AltGr separator") << false << "19" << int(ikKey) << int(Qt::Key_Comma) << ctrlAlt << "," << "19,";
        QTest::newRow("race, ZWNJ from Shift+Space") << false << "30" << int(ikKey) << int(Qt::Key_Space) << int(Qt::ShiftModifier) << "\u200C" << "30";
        // The key code is 0, so only the text tells what was typed. An emoji is two UTF-16 units
        // in a QString, and neither half may stay in the field.
        QTest::newRow("race, emoji") << false << "5" << int(ikKey) << 0 << 0 << "\U0001F600" << "5";
        QTest::newRow("amount, emoji") << true << "5" << int(ikKey) << 0 << 0 << "\U0001F40E" << "5";
        QTest::newRow("race, private-use letter") << false << "5" << int(ikKey) << 0 << 0 << "\uE000" << "5";
        // The plain case, showing that the race field does take an ordinary digit and does not
        // pass the other rows by refusing everything.
        QTest::newRow("race, plain digit") << false << "5" << int(ikKey) << int(Qt::Key_5) << 0 << "5" << "55";
        // Unicode classes this character as a digit, yet it is not one of 0 to 9, so a check by
        // character class alone would let it in.
        QTest::newRow("input method, Arabic digit") << true << "" << int(ikInputMethod) << 0 << 0 << "٥" << "";
        QTest::newRow("input method, digits") << true << "" << int(ikInputMethod) << 0 << 0 << "12" << "12";
        QTest::newRow("input method, past 99,99") << false << "99" << int(ikInputMethod) << 0 << 0 << "9" << "99";
        // Both characters arrive in one commit and are accepted together: "9" becomes "9,5".
        QTest::newRow("input method, separator and digit") << false << "9" << int(ikInputMethod) << 0 << 0 << ",5" << "9,5";
        QTest::newRow("input method, ZWNJ") << false << "30" << int(ikInputMethod) << 0 << 0 << "\u200C" << "30";
    }
    // clang-format on

    void typedTextFollowsTheFieldRules()
    {
        QFETCH(bool, amount);
        QFETCH(QString, before);
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        TWindow w;
        w.user.ChoosePool(1);
        // The cast gives both branches of the conditional the common type QLineEdit*.
        QLineEdit* field = amount ? static_cast<QLineEdit*>(w.form.edit1) : w.form.edit2;
        field->setText(before);
        field->setFocus();
        // Puts the cursor at the end with nothing selected, so the typed text is appended. With a
        // selection it would replace the old text, and "5" could not become "57".
        field->end(false);
        if (kind == ikKey) {
            // The text is passed apart from the key code and modifiers, so a row can pair Ctrl+Alt
            // with "@" or Shift+Space with a ZWNJ, as a keyboard layout would.
            QTest::sendKeyEvent(QTest::Press, field, static_cast<Qt::Key>(key), typed, Qt::KeyboardModifiers(modifiers));
            QTest::sendKeyEvent(QTest::Release, field, static_cast<Qt::Key>(key), typed, Qt::KeyboardModifiers(modifiers));
        } else {
            QInputMethodEvent commit;
            // A commit string reaches the field through its input method handler and not as a key
            // event, so a check on key presses alone would miss it.
            commit.setCommitString(typed);
            QApplication::sendEvent(field, &commit);
        }
        QCOMPARE(field->text(), after);
    }

    // Shortcuts stay shortcuts, and what they bring in is not checked.
    void shortcutsStayShortcuts()
    {
        TWindow w;
        w.user.ChoosePool(1);
        w.user.Paste(w.form.edit1, "abc");
        QCOMPARE(w.form.edit1->text(), QString("abc"));
        QTest::keyClick(w.form.edit1, Qt::Key_Z, Qt::ControlModifier);
        // Undo takes back the whole paste and returns to the "0" the field held before it.
        QCOMPARE(w.form.edit1->text(), QString("0"));
    }

    // clang-format off
    void enterPressesHesapla_data()
    {
        QTest::addColumn<int>("key");
        // Qt gives the main Return key and the keypad's Enter separate codes, so both need a row.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    // clang-format on

    void enterPressesHesapla()
    {
        QFETCH(int, key);
        TWindow w;
        w.user.ChoosePool(1);
        w.user.Example();
        w.form.Button1->setFocus();
        int dialogs = 0;
        // The key is sent inside the callback so that a dialog it opened would be counted; zero
        // means the calculation went straight to its results.
        AnswerDialogs([&] { QTest::keyClick(w.form.Button1, static_cast<Qt::Key>(key)); }, &dialogs);
        QCOMPARE(dialogs, 0);
        QCOMPARE(Results(w.form), (QStringList{"kazançlı oyun :", "940 adet", "oyun kazanç  :", "2030 tl"}));
    }

    // From start-up to the six-leg result without the mouse.
    void keyboardAlone()
    {
        TWindow w;
        TForm1& form = w.form;
        form.activateWindow();
        // Activation takes effect only once events are handled, so this waits until some widget
        // has the focus, which Press needs.
        QTRY_VERIFY(Focused() != nullptr);
        // The limit on tabs makes a broken tab order fail at the comparison below and not loop
        // forever.
        for (int tabs = 0; tabs < 4 && Focused() != form.RadioButton1; ++tabs) Press(Qt::Key_Tab);
        QCOMPARE(Focused(), form.RadioButton1);
        QVERIFY(!form.RadioButton1->isChecked());  // focusing it chose nothing
        Press(Qt::Key_Space);
        QVERIFY(form.RadioButton1->isChecked());
        QVERIFY(form.Button1->isEnabled());

        Press(Qt::Key_F10);  // the menu bar, its first item highlighted
        QCOMPARE(Focused(), static_cast<QWidget*>(form.MainMenu1));
        QCOMPARE(form.MainMenu1->activeAction(), form.rnek1);
        Press(Qt::Key_Return);
        QCOMPARE(form.edit2->text(), QString("5,75"));
        QCOMPARE(form.edit1->text(), QString("1907864"));

        for (int tabs = 0; tabs < 20 && Focused() != form.Button1; ++tabs) Press(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(form.Button1));
        Press(Qt::Key_Return);
        QCOMPARE(Results(form), (QStringList{"kazançlı oyun :", "940 adet", "oyun kazanç  :", "2030 tl"}));

        // The results are the next stops, named for a screen reader.
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(form.Label14));
        // The name joins caption and value without the caption's colon: "kazançlı oyun :" and "940
        // adet" are heard as "kazançlı oyun 940 adet".
        QCOMPARE(QAccessible::queryAccessibleInterface(form.Label14)->text(QAccessible::Name), QString("kazançlı oyun 940 adet"));
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(form.Label12));
        QCOMPARE(QAccessible::queryAccessibleInterface(form.Label12)->text(QAccessible::Name), QString("oyun kazanç 2030 tl"));
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), static_cast<QWidget*>(form.Label16));
        QCOMPARE(QAccessible::queryAccessibleInterface(form.Label16)->text(QAccessible::Name), TodayHeard(form));
        QCOMPARE(form.Button1->accessibleDescription(), QString("kazançlı oyun 940 adet, oyun kazanç 2030 tl, ") + TodayHeard(form));

        // An arrow key chooses the next pool, and the results go with the old one.
        form.RadioButton1->setFocus();
        Press(Qt::Key_Down);
        QVERIFY(form.RadioButton2->isChecked());
        // isHidden() asks about the label itself, whatever the state of its window. Losing its
        // focus policy as well takes it out of the tab order.
        QVERIFY(form.Label14->isHidden());
        QCOMPARE(form.Label14->focusPolicy(), Qt::NoFocus);
        // "Hesapla" no longer describes results that are gone.
        QCOMPARE(form.Button1->accessibleDescription(), QString("Kazançlı oyun sayısını ve bir oyunun kazancını hesaplar"));
    }

    // Down and Right step to the next pool, Up and Left to the one before,
    // wrapping from the first to the last.
    void arrowKeyChoosesAPoolBeforeAnyIsChosen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("chosen");
        // RadioButton1 has the focus but is not checked, and the step counts from the focus: Down
        // chooses the second pool, not the first.
        QTest::newRow("Down") << int(Qt::Key_Down) << "RadioButton2";
        QTest::newRow("Right") << int(Qt::Key_Right) << "RadioButton2";
        QTest::newRow("Up wraps") << int(Qt::Key_Up) << "RadioButton4";
        QTest::newRow("Left wraps") << int(Qt::Key_Left) << "RadioButton4";
    }

    void arrowKeyChoosesAPoolBeforeAnyIsChosen()
    {
        QFETCH(int, key);
        QFETCH(QString, chosen);
        TWindow w;
        w.form.RadioButton1->setFocus();
        Press(static_cast<Qt::Key>(key));
        auto* expected = w.form.findChild<QRadioButton*>(chosen);
        QVERIFY(expected->isChecked());
        QCOMPARE(Focused(), static_cast<QWidget*>(expected));
        // The arrow key must leave exactly one pool chosen, so every other radio button in the
        // window is checked too.
        for (QRadioButton* other : w.form.findChildren<QRadioButton*>())
            if (other != expected) QVERIFY(!other->isChecked());
    }

    // The desktop hands Qt a dark palette; the window keeps its design colours.
    void darkDesktopPaletteKeepsTheDesignColours()
    {
        const QPalette original = QApplication::palette();
        // The palette belongs to the whole application. It is set before the window is built, and
        // the inner block destroys the window before the old palette returns.
        QApplication::setPalette(DarkDesktopPalette());
        {
            TWindow w;
            TForm1& form = w.form;
            w.user.ChoosePool(1);
            w.user.Example();
            // The result labels are among the controls examined below, so there must be results to
            // draw before the picture is taken.
            w.user.Calculate();
            QTest::qWait(20);
            const QImage picture = form.grab().toImage();
            const QColor green(227, 240, 227), black(0, 0, 0), white(255, 255, 255), red(255, 0, 0);
            struct TExpected {
                QWidget* widget;
                QColor background;  // invalid: not checked (shaded buttons)
                QColor ink;
            };
            QList<TExpected> expected;
            for (QLabel* label : {form.Label1, form.Label2, form.Label7, form.Label8, form.Label13, form.Label10, form.Label11})
                expected.append({label, green, black});
            expected.append({form.Label14, green, red});
            expected.append({form.Label12, green, red});
            for (QWidget* radio : {form.RadioButton1, form.RadioButton2, form.RadioButton3, form.RadioButton4})
                expected.append({radio, green, black});
            expected.append({form.JvHotLink1, green, black});
            // The fields are not all of one class, so the list's element type has to be spelled
            // out.
            for (QWidget* field : std::initializer_list<QWidget*>{form.edit1, form.edit2, form.edit7})
                expected.append({field, white, black});
            expected.append({form.Button1, QColor(), black});
            expected.append({form.MainMenu1, QColor(), black});
            for (const TExpected& e : expected) {
                // Widget positions within the form serve directly as pixel positions in the
                // picture, which holds at a device pixel ratio of 1.
                QRect area(e.widget->mapTo(&form, QPoint(0, 0)), e.widget->size());
                // A dark frame line could pass for black ink even if the text had the wrong
                // colour. inherits() goes by the class name as a string, so renaming that class
                // would silently end the trimming.
                if (e.widget == form.edit1 || e.widget->inherits("TJvFloatEdit2")) area.adjust(3, 3, -3, -3);  // inside the frame
                const TInk seen = InkOf(picture, area);
                const QString what =
                    QString("%1: background %2, ink %3").arg(e.widget->objectName(), seen.background.name(), seen.ink.name());
                // Ink gets a tolerance because thin, smoothed strokes may never reach the full
                // colour; a flat background must match exactly.
                QVERIFY2(Near(seen.ink, e.ink), qPrintable(what));
                if (e.background.isValid()) QVERIFY2(seen.background == e.background, qPrintable(what));
            }
            // The hippodrome box: dark text on a light field.
            const QRect box(form.ComboBox1->mapTo(&form, QPoint(2, 2)), form.ComboBox1->size() - QSize(24, 4));
            // The rectangle leaves out 2 pixels at the left, top and bottom and 22 at the right,
            // where the drop-down arrow is drawn. Limits on lightness are used because no exact
            // colours are set for this box.
            const TInk seen = InkOf(picture, box);
            QVERIFY2(seen.background.lightness() > 200 && seen.ink.lightness() < 60,
                     qPrintable(seen.background.name() + " " + seen.ink.name()));
        }
        QApplication::setPalette(original);
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(KeyboardAndThemeTest)
#include "keyboard_and_theme_test.moc"

// SPDX-License-Identifier: MIT
// The window as it starts: controls, texts, states, fixed geometry, the link
// label, the title rule and the two kinds of dialog.
#include "Unit1.h"
#include "application.h"
#include "errors.h"
#include "fonts.h"
#include "window_test_support.h"

#include <QMenu>
#include <QWindow>

#include <QAbstractItemView>
#include <QAccessible>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

// Runs the main window and its dialogs under Qt Test and compares what they show with fixed texts,
// sizes, colours, fonts and accessible names. Tests that look at the window build their own
// TForm1, so what one of them changes in a form never reaches the next. What they do share is
// process-wide: the fonts and Turkish texts installed once at the start, and the URL handler that
// the link test registers and removes again, with TUrlCatcher as its receiver. Dialog tests
// instead hand a function to AnswerDialogs and check the TShownDialog it returns.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival with duplicates, so the list shows how many times a URL was opened
    // as well as which one.
    QList<QUrl> opened;
public slots:
    // Has to stay a slot taking one QUrl: QDesktopServices finds it by the name "open" given to
    // setUrlHandler, so a rename here is not caught by the compiler.
    void open(const QUrl& url) { opened << url; }
};

// Qt Test calls the private slots in the order they are declared. A slot whose name ends in _data
// is not a test itself: it fills the table for the slot of the same name, which then runs once per
// row.
class StartupWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first form is built, because sizes, text fits and font names below
    // depend on the installed fonts. A QVERIFY that fails here stops the whole run, so missing
    // translations are reported once and not as a string of text mismatches.
    void initTestCase()
    {
        SetUpDesignFonts();
        QVERIFY(LoadQtTurkishTexts());
    }

    void startsWithNothingChosen()
    {
        TForm1 form;
        for (QRadioButton* r : {form.RadioButton1, form.RadioButton2, form.RadioButton3, form.RadioButton4}) {
            QVERIFY(!r->isChecked());
            QVERIFY(r->isEnabled());
        }
        QVERIFY(!form.Button1->isEnabled());
        QVERIFY(!form.rnek1->isEnabled());
        QVERIFY(!form.emizle1->isEnabled());
        for (TJvFloatEdit2* e : {form.edit2, form.edit3, form.edit4, form.edit5, form.edit6, form.edit7}) {
            QVERIFY(!e->isEnabled());
            QCOMPARE(e->Text(), QString());
            // Color() answers grey while the palette's disabled base, checked below, is the
            // application's normal active one. The two are separate values, and a change to one
            // must not be assumed to carry over to the other.
            QCOMPARE(e->Color(), QColor(192, 192, 192));
            QCOMPARE(e->maxLength(), 5);
            QCOMPARE(e->alignment(), Qt::AlignLeft | Qt::AlignTop);  // the disabled look
            QCOMPARE(e->palette().color(QPalette::Disabled, QPalette::Base),
                     QApplication::palette().color(QPalette::Active, QPalette::Base));
        }
        QVERIFY(!form.edit1->isEnabled());
        QCOMPARE(form.edit1->Text(), QString("0"));
        QCOMPARE(form.edit1->maxLength(), 9);
        QCOMPARE(form.ComboBox1->Text(), QString("ADANA"));
        QCOMPARE(form.ComboBox1->currentIndex(), 0);
        QCOMPARE(form.PoolDivisor, 0);  // the change handler did not run for the first item
        // isHidden() and not !isVisible(): the form is never shown in this test, so isVisible()
        // would be false for all its children and prove nothing. isHidden() is true just for
        // widgets that were themselves hidden.
        for (QLabel* l : {form.Label10, form.Label13, form.Label14, form.Label12}) QVERIFY(l->isHidden());
    }

    void texts()
    {
        TForm1 form;
        // The gap in the title is exactly 55 spaces, built by count so that it can be read and
        // changed. The Turkish literals are decoded as UTF-8, so the source must stay saved in
        // that encoding.
        QCOMPARE(form.windowTitle(), QString("Altılı ne verir ?") + QString(55, u' ') + "Tolvenardi Bülten");
        const QList<QPair<QLabel*, QString>> labels{
            {form.Label1, "Agf  %"},
            {form.Label2, "1.koşu"},
            {form.Label3, "2.koşu"},
            {form.Label4, "3.koşu"},
            {form.Label5, "4.koşu"},
            {form.Label6, "5.koşu"},
            {form.Label7, "6.koşu"},
            {form.Label8, "Dağ. Tutar"},
            {form.Label13, "kazançlı oyun :"},
            {form.Label10, "oyun kazanç :"},
            {form.Label14, "1000"},
            {form.Label12, "1000"},
            {form.Label11, "Dikkat !! Agf oranları altılıya aittir.diğer bahisler için aynı Agf oranları kullanıldığından\n"
                           "yanılma oranı daha fazla olabilir.tahmin istatistiki değerlendirmedir kesinlik içermez."},
            {form.JvHotLink1, "www.example.com"},
        };
        for (const auto& [label, text] : labels) QCOMPARE(label->text(), text);
        QCOMPARE(form.Button1->text(), QString("Hesapla"));
        QCOMPARE(form.RadioButton1->text(), QString("Altılı ganyan"));
        QCOMPARE(form.RadioButton2->text(), QString("Beşli ganyan"));
        QCOMPARE(form.RadioButton3->text(), QString("Dörtlü ganyan"));
        QCOMPARE(form.RadioButton4->text(), QString("Üçlü ganyan"));
        // Comparing whole lists checks the order of the menu as well as its contents. The
        // parentheses around the braced list keep its commas from being taken as separators of
        // macro arguments.
        QCOMPARE(form.MainMenu1->actions(), (QList<QAction*>{form.rnek1, form.emizle1, form.Attablosu1, form.Gereksonular1}));
        QCOMPARE(form.rnek1->text(), QString("Örnek"));
        QCOMPARE(form.emizle1->text(), QString("Temizle"));
        QCOMPARE(form.Attablosu1->text(), QString("At tablosu"));
        QCOMPARE(form.Gereksonular1->text(), QString("Gerçek sonuçlar"));
        QVERIFY(form.Attablosu1->isEnabled());  // the table says itself what it still needs
        QStringList items;
        for (int i = 0; i < form.ComboBox1->count(); ++i) items << form.ComboBox1->itemText(i);
        QCOMPARE(items, (QStringList{"ADANA", "İZMİR", "İSTANBUL", "BURSA", "ANKARA", "ŞANLI URFA", "ELAZIĞ", "DİYARBAKIR", "KOCAELİ"}));
        // One fewer than the nine items above, so the opened list has to scroll to reach the last
        // one.
        QCOMPARE(form.ComboBox1->maxVisibleItems(), 8);
        QCOMPARE(form.ComboBox1->view()->sizeHintForRow(0), 14);
    }

    void colours()
    {
        TForm1 form;
        QCOMPARE(form.palette().color(QPalette::Window), QColor(227, 240, 227));
        QCOMPARE(form.Label14->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(form.Label12->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(form.Label13->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    void fixedSizeCentredAndWithoutMinimiseOrMaximise()
    {
        TForm1 form;
        form.show();
        // The window must really be on screen first: windowHandle() is null until a native window
        // exists, and the frame around the client area is not known before then.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.centralwidget->size(), QSize(664, 322));  // a line under the disclaimer for the real results' basis
        QCOMPARE(form.minimumSize(), form.maximumSize());
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // The frame, title bar included, is centred on the full screen area, not on the part left
        // free by panels.
        QCOMPARE(form.frameGeometry().center(), form.screen()->geometry().center());
        // What the window system is told: the window's smallest and largest
        // size are its own, so neither a drag nor maximising can change it.
        const QSize designed = form.size();
        QCOMPARE(form.windowHandle()->minimumSize(), designed);
        QCOMPARE(form.windowHandle()->maximumSize(), designed);
        QCOMPARE(form.centralwidget->size(), QSize(664, 322));  // a line under the disclaimer for the real results' basis
    }

    void positionsFromTheDesign()
    {
        TForm1 form;
        // Geometry is relative to the central widget's own layout of fixed positions. edit2 and
        // edit7 pin the two ends of the column of six AGF fields: same x and size, and 175 - 25 =
        // 150 pixels apart over five steps. For the labels further down pos() alone is compared,
        // so their sizes are not fixed by this test.
        QCOMPARE(form.edit2->geometry(), QRect(99, 25, 65, 22));
        QCOMPARE(form.edit7->geometry(), QRect(99, 175, 65, 22));
        QCOMPARE(form.edit1->geometry(), QRect(288, 25, 60, 22));
        QCOMPARE(form.Button1->geometry(), QRect(292, 236, 60, 25));
        QCOMPARE(form.ComboBox1->geometry(), QRect(549, 6, 105, 22));
        QCOMPARE(form.RadioButton3->geometry(), QRect(549, 83, 97, 17));
        QCOMPARE(form.Label13->pos(), QPoint(267, 158));
        QCOMPARE(form.Label10->pos(), QPoint(267, 178));
        QCOMPARE(form.JvHotLink1->pos(), QPoint(544, 287));
    }

    void tabOrder()
    {
        TForm1 form;
        const QList<QWidget*> expected{form.Button1, form.RadioButton1, form.RadioButton2, form.RadioButton3, form.RadioButton4,
                                       form.edit2,   form.edit3,        form.edit4,        form.edit5,        form.edit6,
                                       form.edit7,   form.edit1,        form.ComboBox1};
        QList<QWidget*> chain;
        QWidget* w = form.Button1;
        // The focus chain is a ring that also holds widgets nobody tabs to, such as labels, so
        // those not in the expected list are passed over. Disabled fields stay in the ring, which
        // is why the entry fields can be checked before a bet is chosen. The loop tests at its end
        // because it starts on the very widget it stops at.
        do {
            if (expected.contains(w)) chain << w;
            w = w->nextInFocusChain();
        } while (w != form.Button1);
        QCOMPARE(chain, expected);
    }

    // With the fonts the set-up installs, every text fits its control and no
    // two visible controls overlap.
    void noTextCutAndNoOverlap()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Direct children only, so that inner parts such as the combo box's edit field are not
        // measured as controls that overlap their own parent.
        const QList<QWidget*> controls = form.centralwidget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* w : controls) {
            if (auto* label = qobject_cast<QLabel*>(w)) {
                QVERIFY2(label->sizeHint().width() <= label->width() && label->sizeHint().height() <= label->height(),
                         qPrintable(label->objectName()));
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                // A button's text has less room than the button itself: a radio button loses the
                // width of its indicator, a push button its frame. The style is asked for the
                // rectangle that is left, with the option filled from the button so that its size,
                // state and font count.
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const auto contents = qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents;
                const QRect room = button->style()->subElementRect(contents, &option, button);
                QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= room.width() &&
                             button->fontMetrics().height() <= room.height(),
                         qPrintable(button->objectName()));
            }
        }
        // With j starting at i + 1 a pair is compared once and no control with itself. Hidden
        // controls are left out, since the result labels start hidden. Touching is allowed: a
        // control at y 83 with height 17 ends at row 99, and one starting at 100 does not
        // intersect it.
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                if (controls[i]->isVisible() && controls[j]->isVisible())
                    QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                             qPrintable(controls[i]->objectName() + " overlaps " + controls[j]->objectName()));
    }

    // Every text asks for a face that is installed: Tahoma, or Liberation Sans
    // in its place, so no search for fallbacks is needed. The window and its
    // controls are at 9 pt; the disclaimer is at 8 pt.
    void textsUseAnInstalledDesignFace()
    {
        TForm1 form;
        const QString face = form.font().family();
        const QStringList installed = QFontDatabase::families();
        if (installed.contains("Tahoma"))
            QCOMPARE(face, QString("Tahoma"));
        else if (installed.contains("Liberation Sans"))
            QCOMPARE(face, QString("Liberation Sans"));
        else
            QSKIP("neither Tahoma nor Liberation Sans is installed");
        // font().family() is merely the name asked for, while QFontInfo gives the face actually
        // found. If the two differ, a substitute is being drawn and the measurements in the other
        // tests no longer hold.
        QCOMPARE(QFontInfo(form.font()).family(), face);
        QCOMPARE(form.font().pointSize(), 9);
        for (QWidget* w : form.centralwidget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            QCOMPARE(w->font().family(), face);
            QCOMPARE(w->font().pointSize(), w == form.Label11 || w == form.Label17 ? 8 : 9);
        }
        QCOMPARE(form.MainMenu1->font().family(), face);
        // The hover font has its own fallback, independent of the window's face: with Tahoma
        // installed but not MS Sans Serif, Liberation Sans is still expected here.
        QCOMPARE(TJvHotLink::HotTrackFont().family(),
                 installed.contains("MS Sans Serif") ? QString("MS Sans Serif") : QString("Liberation Sans"));
    }

    void hotLinkHoverAndClick()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TJvHotLink* link = form.JvHotLink1;
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->font().family(), form.font().family());
        // Kept from before the hover, to prove both that entering changes the size and that
        // leaving restores it exactly.
        const QSize normal = link->size();

        // The events are sent directly, so the test does not depend on where the real pointer is.
        // sendEvent returns after the link has handled them, so the checks can follow at once.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(link, &enter);
        QVERIFY(link->font().underline());
        QCOMPARE(link->font().pixelSize(), 11);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(link->size(), link->sizeHint());
        QVERIFY(link->size() != normal);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QVERIFY(!link->font().underline());
        QCOMPARE(link->size(), normal);

        TUrlCatcher catcher;
        // The handler is process-wide. It is removed before the result is compared, because a
        // failing QCOMPARE returns from the function at once and would skip the removal.
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QTest::mouseClick(link, Qt::LeftButton);
        // From the keyboard too: the link is a tab stop, and each of these keys opens it.
        link->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(link, key);
        QTest::keyClick(link, Qt::Key_A);  // any other key does not
        QDesktopServices::unsetUrlHandler("https");
        // One click and three keys make four openings, and Key_A adds none. The label's text has
        // no scheme; the URL opened carries https, the scheme the handler is registered for.
        QCOMPARE(catcher.opened, QList<QUrl>(4, QUrl("https://www.example.com/")));
    }

    void everyControlHasAnAccessibleName()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (QWidget* w : form.centralwidget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The interface can be null, so it is tested before its text is read. Trimming makes a
            // name of blanks fail as well. Hidden result labels are among the children found and
            // need a name too.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a && !a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
        }
        const QList<QPair<QWidget*, QString>> names{{form.edit2, "Birinci koşu AGF"},     {form.edit7, "Altıncı koşu AGF"},
                                                    {form.edit1, "Dağıtılacak tutar"},    {form.Button1, "Hesapla"},
                                                    {form.RadioButton1, "Altılı ganyan"}, {form.RadioButton4, "Üçlü ganyan"},
                                                    {form.ComboBox1, "Hipodrom"}};
        for (const auto& [widget, name] : names) QCOMPARE(widget->accessibleName(), name);
        // Ordinals in words: a synthesizer reads "1.koşu" as "bir koşu".
        QCOMPARE(QAccessible::queryAccessibleInterface(form.edit3)->text(QAccessible::Name), QString("İkinci koşu AGF"));
        // The hippodrome box and its edit part are named, never read as the current text.
        QCOMPARE(QAccessible::queryAccessibleInterface(form.ComboBox1)->text(QAccessible::Name), QString("Hipodrom"));
        QCOMPARE(QAccessible::queryAccessibleInterface(form.ComboBox1)->text(QAccessible::Value), QString("ADANA"));
        // The edit part is a child of the combo box, not of the central widget, so the loop above
        // does not reach it.
        QCOMPARE(QAccessible::queryAccessibleInterface(form.ComboBox1->lineEdit())->text(QAccessible::Name), QString("Hipodrom"));
        // The link label is a link whose action opens it.
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(form.JvHotLink1);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), QString("www.example.com"));
        QVERIFY(link->actionInterface() && link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The results announce their value, with what it is in the description.
        QCOMPARE(QAccessible::queryAccessibleInterface(form.Label14)->text(QAccessible::Name), form.Label14->text());
        QVERIFY(form.Label14->accessibleDescription().startsWith("kazançlı oyun"));
        QVERIFY(form.Label12->accessibleDescription().startsWith("oyun kazanç"));
    }

    void windowShowsTheProgramIcon()
    {
        TForm1 form;
        QVERIFY(!form.windowIcon().isNull());
        // QIcon does not enlarge a picture beyond what it holds, so getting 256 x 256 back shows
        // that the icon has that size itself.
        QCOMPARE(form.windowIcon().pixmap(256).size(), QSize(256, 256));
    }

    // The pixels kept in the program are the packaged icon's, channel for channel.
    void windowIconIsThePackagedIcon()
    {
        TForm1 form;
        // Both images are brought to the same format because QImage treats images of different
        // formats as unequal.
        const QImage packaged = QImage(QStringLiteral(PACKAGED_ICON_PNG)).convertToFormat(QImage::Format_ARGB32);
        // An unreadable file gives a null image, and converting that gives another null one
        // without an error. This check tells a wrong path apart from a real difference in pixels.
        QVERIFY(!packaged.isNull());
        QCOMPARE(form.windowIcon().pixmap(256).toImage().convertToFormat(QImage::Format_ARGB32), packaged);
    }

    // clang-format off
    void titleFromTheProgramFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("Windows name") << "PROJECT1.EXE" << "Project1";
        QTest::newRow("with folder") << "/opt/altili/PROJECT1.EXE" << "Project1";
        QTest::newRow("no extension") << "/usr/bin/Project1" << "Project1";
        // The folder is dropped, the name is cut at its first stop, and the letters after the
        // first are lowered: MY.APP.EXE becomes MY, then My. The first letter is left as it is,
        // never raised, as the next row shows.
        QTest::newRow("cut at first stop") << "MY.APP.EXE" << "My";
        QTest::newRow("lower first letter kept") << "pROJECT1" << "project1";
    }
    // clang-format on
    void titleFromTheProgramFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleFromFileName(path), title);
    }

    void messageDialog()
    {
        const TShownDialog d = AnswerDialogs([] { ShowMessage("Lütfen gerekli alanların tümünü doldurunuz."); });
        QVERIFY(d.shown);
        QCOMPARE(d.text, QString("Lütfen gerekli alanların tümünü doldurunuz."));
        QCOMPARE(d.title, ApplicationTitle());
        // The line above would pass if both sides were wrong together, so the title is also pinned
        // to a literal. That literal is this test program's own name: renaming the executable
        // means changing it here.
        QCOMPARE(d.title, QString("startup_window_test"));
        QCOMPARE(d.icon, QMessageBox::NoIcon);
        QCOMPARE(d.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(d.okText, QString("OK"));  // not Qt's Turkish "Tamam"
        QVERIFY(d.applicationModal);
    }

    // Qt's own texts read in Turkish: the entry fields' context menu, as
    // Debian's Qt translations give it.
    void qtTextsInTurkish()
    {
        TForm1 form;
        form.edit1->setEnabled(true);
        QMenu* menu = form.edit1->createStandardContextMenu();
        QStringList texts;
        // An action's text may carry its shortcut after a tab, so the part before the tab is
        // taken: "&Geri al" without its key. Separators have no text and give the empty strings in
        // the expected list.
        for (const QAction* a : menu->actions()) texts << a->text().section(u'\t', 0, 0);
        // The caller owns the menu that createStandardContextMenu returns. The texts are copied
        // out first, since the actions go with it.
        delete menu;
        QCOMPARE(texts, (QStringList{"&Geri al", "&Yinele", "", "Ke&s", "&Kopyala", "Ya&pıştır", "Sil", "", "Tümünü Seç"}));
    }

    // clang-format off
    void errorReportAppendsAFullStopWhereDue_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Floating point division by zero" << "Floating point division by zero.";
        // This message starts with a quote but ends in a letter, and the last character alone
        // decides whether a stop is added.
        QTest::newRow("quote") << "'5x' is not a valid floating point value" << "'5x' is not a valid floating point value.";
        QTest::newRow("ends in a stop") << "Girilen değerler geçerli aralığın dışında." << "Girilen değerler geçerli aralığın dışında.";
        // The rule compares the last character's code with that of the stop, 0x2E, and adds one
        // just when it is greater. So ! (0x21) and the comma (0x2C) get none although they are not
        // stops, while / (0x2F) and ğ (0x11F) do.
        QTest::newRow("sorts below the stop") << "bitti!" << "bitti!";
        QTest::newRow("comma sorts below") << "a," << "a,";
        QTest::newRow("slash sorts above") << "a/" << "a/.";
        QTest::newRow("non-ASCII sorts above") << "değer ğ" << "değer ğ.";
    }
    // clang-format on
    void errorReportAppendsAFullStopWhereDue()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorReportText(message), shown);
    }

    // A handler's error goes to the report, and the program carries on.
    void handlerErrorsReachTheReport()
    {
        bool after = false;
        // The flag is set after RunHandler, so it turns true just when the exception was caught
        // inside and control came back. An exception let through would skip that statement.
        const TShownDialog d = AnswerDialogs([&] {
            RunHandler([] { throw EZeroDivide(); });
            after = true;
        });
        QVERIFY(after);
        QVERIFY(d.shown);
        // The exception's own message has no stop at its end; the one here comes from the same
        // rule as the "letter" row above.
        QCOMPARE(d.text, QString("Floating point division by zero."));
        QCOMPARE(d.icon, QMessageBox::Critical);
        QCOMPARE(d.title, ApplicationTitle());
        QCOMPARE(d.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(d.okText, QString("OK"));
    }
};

// Supplies main(): it creates the application object before any test builds a widget, then runs
// the slots. The .moc include after it is needed because the Q_OBJECT classes are defined in a
// source file and not in a header.
QTEST_MAIN(StartupWindowTest)
#include "startup_window_test.moc"

// SPDX-License-Identifier: MIT
// The application object itself: its title, and the last guard that turns
// an error escaping from any event into the general error report.
#include "application.h"
#include "errors.h"
#include "window_test_support.h"

#include <QtTest>

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void titleIsTheProgramFileName()
    {
        auto* app = qobject_cast<TApplication*>(QCoreApplication::instance());
        QVERIFY(app);
        QCOMPARE(app->Title(), QString("application_test"));
        QCOMPARE(ApplicationTitle(), app->Title());
    }

    void anErrorInAnyEventIsReportedAndTheProgramGoesOn()
    {
        bool later = false;
        const TShownDialog d = AnswerDialogs([&] {
            QTimer::singleShot(0, [] { throw EOverflow(); });
            QTimer::singleShot(20, [&] { later = true; });
            QTRY_VERIFY(later);
        });
        QVERIFY(d.shown);
        QCOMPARE(d.text, QString("Floating point overflow."));
        QCOMPARE(d.icon, QMessageBox::Critical);
        QCOMPARE(d.title, QString("application_test"));
    }
};

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"

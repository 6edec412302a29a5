// SPDX-License-Identifier: MIT
#include "application.h"

#include "design_palette.h"
#include "form_rules.h"
#include "light_style.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

QString ApplicationTitleFromFileName(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

QString ErrorReportText(const QString& message) { return QString::fromStdString(::ErrorReportText(message.toStdString())); }

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv), title_(ApplicationTitleFromFileName(applicationFilePath()))
{
    // The style chosen for this desktop (or by -style), wrapped; the proxy takes it over.
    setStyle(new TLightStyle(style()));
    // Dialogs and drop-down lists keep the design's colours too.
    setPalette(DesignPalette());
    LoadQtTurkishTexts();
}

bool LoadQtTurkishTexts()
{
    static QPointer<QTranslator> translator;
    if (translator) return true;
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    return true;
}

QString ApplicationTitle()
{
    if (auto* app = qobject_cast<TApplication*>(QCoreApplication::instance())) return app->Title();
    return ApplicationTitleFromFileName(QCoreApplication::applicationFilePath());
}

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text)
{
    // No parent: the box is centred on the screen and modal to the whole program.
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));  // as the dialogs have always read
    box.exec();
}

}  // namespace

void ShowMessage(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }

void ShowException(const QString& message) { ShowBox(QMessageBox::Critical, ErrorReportText(message)); }

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(QString::fromUtf8(error.what()));
    }
}

// The last line of defence: handlers already run inside RunHandler.
bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(QString::fromUtf8(error.what()));
    }
    return false;
}

#include "fonts.h"

#include <QDir>
#include <QFontDatabase>

QFont FontOrSystemSans(const QString& family)
{
    if (QFontDatabase::hasFamily(family)) return QFont(family);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void LoadDesignFonts()
{
#ifdef ALTILI_DESIGN_FONT_DIR
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return;
    const QDir dir(QStringLiteral(ALTILI_DESIGN_FONT_DIR));
    for (const QString& file : {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf"), QStringLiteral("ms_sans_serif.ttf")})
        if (dir.exists(file)) QFontDatabase::addApplicationFont(dir.filePath(file));
#endif
}

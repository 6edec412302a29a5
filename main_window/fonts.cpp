// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

void SetUpDesignFonts()
{
    for (const char* family : {"Tahoma", "MS Sans Serif"})
        QFont::insertSubstitutions(QString::fromLatin1(family), {QStringLiteral("Liberation Sans")});
}

QFont DesignFace(const QString& face)
{
    const QStringList installed = QFontDatabase::families();
    QFont font;
    for (const QString& wanted : QStringList{face} + QFont::substitutes(face)) {
        const auto found = std::find_if(installed.begin(), installed.end(),
                                        [&](const QString& family) { return family.compare(wanted, Qt::CaseInsensitive) == 0; });
        if (found != installed.end()) {
            font.setFamily(*found);  // as the system spells it
            break;
        }
    }
    return font;  // with no family of its own when none is installed: the system's sans serif
}

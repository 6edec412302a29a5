// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

const QString StandIn = QStringLiteral("Liberation Sans");

}  // namespace

void SetUpDesignFonts()
{
    // For anything that still asks for the design faces by name. Substitutes
    // are tried only when the named face itself is missing.
    for (const char* family : {"Tahoma", "MS Sans Serif"}) QFont::insertSubstitutions(QString::fromLatin1(family), {StandIn});
}

QFont DesignFace(const QString& face)
{
    const QStringList installed = QFontDatabase::families();
    QFont font;
    if (installed.contains(face, Qt::CaseInsensitive))
        font.setFamily(face);
    else if (installed.contains(StandIn, Qt::CaseInsensitive))
        font.setFamily(StandIn);
    // else: no family of its own, so the system's sans serif
    return font;
}

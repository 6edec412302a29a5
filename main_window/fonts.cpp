// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFont>
#include <QStringList>

void SetUpDesignFonts()
{
    // Substitutes are tried only when the named face itself is missing.
    for (const char* family : {"Tahoma", "MS Sans Serif"})
        QFont::insertSubstitutions(QString::fromLatin1(family), {QStringLiteral("Liberation Sans")});
}

// SPDX-License-Identifier: MIT
#pragma once
// Why: what the windows keep between starts (the last unit price, the scale
// chosen, the results a user added) lives in one place of the desktop's
// settings.
#include <QSettings>

inline QSettings Settings() { return QSettings(QStringLiteral("altili-ne-verir"), QStringLiteral("altili-ne-verir")); }

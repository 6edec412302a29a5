// SPDX-License-Identifier: MIT
#pragma once
// Why: several widgets tell a screen reader more than Qt's default interface
// for their base class would; each gives its own interface this one way.
#include <QAccessible>
#include <QLatin1String>

// Makes A (constructed from a W*) the accessible interface of every W.
// Installed once, however many W are made.
template <typename W, typename A>
void InstallAccessibleInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className == QLatin1String(W::staticMetaObject.className())) return new A(static_cast<W*>(object));
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

// SPDX-License-Identifier: MIT
#pragma once
// Why: the menu bar builds the icon of its overflow button as it is created,
// and reading that icon makes Qt load every image-format plug-in (GIF, ICO,
// JPEG and their libraries) at start-up. With two items on a window of fixed
// size the button never shows; this style hands the menu bar an icon that is
// read the first time it is drawn, and is the desktop's style in all else.
#include <QProxyStyle>

class TLightStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
};

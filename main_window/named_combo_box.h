// SPDX-License-Identifier: MIT
#pragma once
// Why: a chooser with no label beside it (a horse's eküri, one of 24 alike)
// is named by itself to a screen reader, with its choice as the value.
#include <QComboBox>

class TNamedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TNamedComboBox(QWidget* parent = nullptr);
};

// SPDX-License-Identifier: MIT
#include "named_combo_box.h"

#include "accessible_factory.h"
#include "combo_accessible.h"

// Gives the chooser its own accessible interface and announces the choice whenever the current
// index changes.
TNamedComboBox::TNamedComboBox(QWidget* parent) : QComboBox(parent)
{
    InstallAccessibleInterface<TNamedComboBox, TComboAccessible<TNamedComboBox>>();
    connect(this, &QComboBox::currentIndexChanged, this, [this] { AnnounceChoice(this); });
}

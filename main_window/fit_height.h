// SPDX-License-Identifier: MIT
#pragma once
// Why: a table in a scrolling window is made as tall as its rows, so that
// the window's one scroll bar moves them all; each table window does so alike.
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

inline void FitHeight(QTableWidget* table)
{
    int height = table->horizontalHeader()->isVisible() ? table->horizontalHeader()->sizeHint().height() : 0;
    for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
    if (table->horizontalScrollBar()->isVisible()) height += table->horizontalScrollBar()->sizeHint().height();
    table->setFixedHeight(height + 2 * table->frameWidth());
}

// SPDX-License-Identifier: MIT
// The second yardstick: the empty window with one line of text. What it adds
// to the empty window (the font database, the first font, shaping and
// drawing a line) any window with text pays, whatever else it holds.
#include "quit_when_shown.h"

#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(664, 306 + 17);
    QLabel label(QStringLiteral("Dağıtılacak tutar"), &window);
    label.move(8, 8);
    label.adjustSize();
    TQuitWhenShown quit(&window);
    window.show();
    return application.exec();
}

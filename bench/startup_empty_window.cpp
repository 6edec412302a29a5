// SPDX-License-Identifier: MIT
// The yardstick: an empty Qt window of the same size, ended once it is shown.
#include "quit_when_shown.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(664, 306 + 17);
    TQuitWhenShown quit(&window);
    window.show();
    return application.exec();
}

// SPDX-License-Identifier: MIT
// Start-up: the application, the main window from its form, the message loop.
// Closing the window ends the program; nothing is saved.
#include "Unit1.h"
#include "application.h"
#include "fonts.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    SetUpDesignFonts();
    TForm1 form;
    Form1 = &form;
    form.show();
    return application.exec();
}

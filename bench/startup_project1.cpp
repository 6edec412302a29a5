// SPDX-License-Identifier: MIT
// Starts exactly as Project1 does, then ends once the window is shown.
#include "Unit1.h"
#include "application.h"
#include "fonts.h"
#include "quit_when_shown.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    SetUpDesignFonts();
    TForm1 form;
    Form1 = &form;
    TQuitWhenShown quit(&form);
    form.show();
    return application.exec();
}

// SPDX-License-Identifier: MIT
#include "startup.h"

#include "Unit1.h"
#include "application.h"
#include "fonts.h"

// Starts the application, fonts, form and message loop in that order; Form1 points at a local,
// valid until return.
int RunProject1(int& argc, char** argv, const std::function<void(TForm1&)>& whenBuilt)
{
    TApplication application(argc, argv);
    SetUpDesignFonts();
    TForm1 form;
    Form1 = &form;
    if (whenBuilt) whenBuilt(form);
    form.show();
    return application.exec();
}

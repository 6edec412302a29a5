// SPDX-License-Identifier: MIT
// Starts exactly as Project1 does, then ends once the window is shown.
#include "Unit1.h"
#include "quit_when_shown.h"
#include "startup.h"

int main(int argc, char* argv[])
{
    return RunProject1(argc, argv, [](TForm1& form) { new TQuitWhenShown(&form); });
}

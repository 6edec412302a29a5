// SPDX-License-Identifier: MIT
// Start-up: the application, the main window from its form, the message loop.
// Closing the window ends the program; nothing is saved.
#include "startup.h"

int main(int argc, char* argv[]) { return RunProject1(argc, argv); }

// SPDX-License-Identifier: MIT
#pragma once
// Why: the program's start-up in one place (the application object, the design
// fonts, the window from its form, the message loop), so that the start-up
// benchmark runs exactly what Project1 runs and cannot drift from it.
#include <functional>

class TForm1;

// Runs the program until its window is closed; whenBuilt, if given, sees the
// window after it is built and before it is shown.
int RunProject1(int& argc, char** argv, const std::function<void(TForm1&)>& whenBuilt = {});

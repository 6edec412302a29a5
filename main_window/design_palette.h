// SPDX-License-Identifier: MIT
#pragma once
// Why: the window is designed as black text on light colours. A dark or
// high-contrast desktop palette would turn the texts that take the palette's
// colours light on the form's fixed light green, so the program carries the
// palette its design assumes and gives it to everything it shows.
#include <QPalette>

QPalette DesignPalette();

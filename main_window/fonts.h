// SPDX-License-Identifier: MIT
#pragma once
// Why: the window is laid out for Tahoma, and the link's hot-track font is MS
// Sans Serif. Where those faces are not installed (most Linux desktops),
// Liberation Sans stands in: its widths are close to Tahoma's and its Turkish
// letters are complete. Without it, the system sans serif is used.
void SetUpDesignFonts();

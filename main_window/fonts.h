// SPDX-License-Identifier: MIT
#pragma once
// Why: the window is laid out for Tahoma, and the link's hot-track font is MS
// Sans Serif. Where those faces are not installed (most Linux desktops),
// Liberation Sans stands in: its widths are close to Tahoma's and its Turkish
// letters are complete. Without it, the system sans serif is used.
#include <QFont>
#include <QString>

// Names each design face's stand-in, for DesignFace() and for anything that
// asks for the faces by name (Qt tries substitutes only for a missing face).
void SetUpDesignFonts();

// A font of the design's face, or of the first installed stand-in that
// SetUpDesignFonts() named; it sets nothing but the family. It names an installed face: asking for a face that
// is not installed makes Qt search the system's fonts for fallbacks, which at
// start-up costs as much as laying out several labels.
QFont DesignFace(const QString& face);

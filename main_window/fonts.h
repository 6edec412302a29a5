#pragma once
// Why: the window is designed for Tahoma; where a face is not installed the
// system sans serif stands in, and on Linux the Tahoma-compatible faces of
// the wine font package are made available to the program when present.
#include <QFont>
#include <QString>

QFont FontOrSystemSans(const QString& family);

// Registers the bundled-by-distribution faces for this process, if found.
void LoadDesignFonts();

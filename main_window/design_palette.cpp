// SPDX-License-Identifier: MIT
#include "design_palette.h"

// Builds the program's fixed light palette on the first call and returns a copy of it on every
// call.
QPalette DesignPalette()
{
    static const QPalette palette = [] {
        const QColor black(0, 0, 0), white(255, 255, 255), face(240, 240, 240), grayText(109, 109, 109);
        // This constructor takes colours by position: window text, button, light, dark, mid, text,
        // bright text, base, window.
        QPalette p(black, face, white, QColor(160, 160, 160), QColor(105, 105, 105), black, white, white, face);
        p.setColor(QPalette::ButtonText, black);
        p.setColor(QPalette::Midlight, QColor(227, 227, 227));
        p.setColor(QPalette::Shadow, QColor(64, 64, 64));
        p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
        p.setColor(QPalette::Highlight, QColor(0, 120, 215));
        p.setColor(QPalette::HighlightedText, white);
        p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(QPalette::ToolTipText, black);
        p.setColor(QPalette::PlaceholderText, grayText);
        p.setColor(QPalette::Link, QColor(0, 0, 255));
        p.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
        // setColor without a group writes to all groups, so the Disabled colours must come after
        // the general ones or they would be overwritten.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, grayText);
        p.setColor(QPalette::Disabled, QPalette::Base, white);
        p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(160, 160, 160));
        return p;
    }();
    return palette;
}

// SPDX-License-Identifier: MIT
#pragma once
// Why: a screen reader learns what a control is from its accessible
// interface. Qt's defaults tell it that the link label is plain text with no
// action, and (on Linux) name the hippodrome box after its current text; these
// interfaces tell it a link that opens and a box named "Hipodrom".
// Installs the interfaces once; every window constructor may call it.
void InstallAccessibleInterfaces();

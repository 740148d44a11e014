#pragma once

class QWidget;

// Names for assistive technology (screen readers) where a control shows none of its own: every
// table, grid and list gets the text of the label that introduces it, or its tool tip, or the
// title of the page it is on; every button that shows only an icon or arrows gets its tool tip.
// Names already given are kept. Run once a window's controls exist.
void NombraControles(QWidget* raiz);

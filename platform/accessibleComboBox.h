#pragma once

// Makes screen readers name every combo box that has an accessible name by that name. On Linux,
// Qt names a combo box by its current text ("1") and leaves its caption to a label relation;
// our captions are separate labels, so the box would be heard by its value alone. The interface
// installed here gives the box its accessible name and keeps the text as its value. Call it
// before the first combo box is made; calls after the first do nothing.
void useNamedComboBoxAccessibility();

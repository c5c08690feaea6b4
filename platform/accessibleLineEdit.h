#pragma once

// Makes screen readers hear the text of every line edit, the fields of combo boxes included. Qt
// reports a line edit's text as one run of attributes that is empty, from the asked offset to
// itself; a screen reader that reads a line run by run, as Orca does when a field gets the focus,
// then reads nothing, and the field is heard by its name and role alone. The interface installed
// here reports the whole text as one run and otherwise does as Qt's own. Call it before the first
// line edit is made; calls after the first do nothing.
void useLineEditAccessibility();

#pragma once
// The mouse wheel, kept to the toolkit's rules: it goes to the control with the keys, or scrolls
// what is under the pointer. A list, combo box, up-down or tab strip that has not the keys
// changes nothing under it: the wheel passes on to the container that scrolls (the editor's
// area on a small screen). The wheel never moves the keys.

// Starts keeping the rules; once per program, further calls do nothing.
void KeepWheelRules();

#pragma once
// The tab stops of a container: the controls Tab can give the keys to, in the order Tab visits them.
class QWidget;

// The first (or last) control inside `container` that Tab would give the keys to: shown, enabled,
// a tab stop, not a tab strip (a strip is entered from its page); one on the shown page of a tab
// control first, when the container holds one. nullptr when there is none.
QWidget* TabStopIn(QWidget* container, bool last);

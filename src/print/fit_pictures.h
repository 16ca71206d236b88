#pragma once
// The two pictures of the preview's Fit toggle, drawn here rather than loaded: imgFit(0) (off:
// a page with arrows pointing in, "shrink the page into the window") and imgFit(1) (on: the
// page with arrows pointing out, "back to full size").
#include <QPixmap>

// The picture of the toggle in state `on` (0 or 1), 24 x 24 pixels on a transparent ground.
QPixmap FitTogglePicture(int on);

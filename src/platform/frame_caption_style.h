#pragma once
// A frame drawn the toolkit's way: the caption sits on the top border, which runs through the
// middle of the caption's line, so controls placed just below the caption lie inside the frame.
// Qt's group box puts its border below the caption instead, across such controls.
class QGroupBox;

// Gives the box this look; its children keep the application's style.
void SetCaptionOnBorder(QGroupBox* box);

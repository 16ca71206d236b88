#pragma once
// Filling and colouring the channel grid from the image.

// Set when a channel record failed to decode during a fill.
extern bool gChannelDataInvalid;

void FillChannelGrid();
void ColorChannelGrid();
void ShadeChannelGrid();

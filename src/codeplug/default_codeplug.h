#pragma once
// The default configuration that File > Default puts into the image, and the regional template
// images built from it. Pure logic: the frame's Default command refreshes the editor and selects
// the button functions through their lists; the template builder writes the files.
#include "codeplug/codeplug_image.h"
#include "codeplug/kit_table.h"

// The default button functions (bytes 240 to 243), the same on every model: button 1 Monitor with
// long press Sticky Monitor, button 2 Scan with long press Nuisance Channel Delete.
inline constexpr int DefaultButtonS1 = 3;
inline constexpr int DefaultButtonL1 = 4;
inline constexpr int DefaultButtonS2 = 5;
inline constexpr int DefaultButtonL2 = 11;

// What the editor puts into the image as it starts, before any file or radio: the button
// functions (S1 3, L1 8, S2 1, L2 8), then the model byte 0x0F (no model chosen), and, once the
// editor is up, the start marker 0xA5.
std::vector<ImageWrite> StartupButtonWrites();
std::vector<ImageWrite> StartupModelWrites();
std::vector<ImageWrite> StartMarkerWrites();

// Bytes 5 to 14 (options 0xEC, timers 6, 35, 6, 8, 10, reserved 60, 20, 10, priority channel 1)
// and the user tones 208 to 219 (TPL1 120.0 Hz, TPL2 200.0 Hz, TPL3 255.0 Hz on both sides).
void ApplyDefaultSettings(CodeplugImage& image);

// Channel 1 alone in the scan list (bytes 220-235, masks 244-245), channel 1's frequencies by
// DefaultChannelTable (region 18 first, then model bytes 0 to 3; any other model byte leaves
// channel 1 as it is), and both raster flags of channel 1 set (bytes 176, 192).
void ApplyDefaultScanAndChannel1(CodeplugImage& image);

// The model byte of a kit's template, from its file name: V2 band 3 (model 3), V1 band 2
// (model 2), U2 band 1 (model 1), U1 band 0 (model 0), U4 band 4 (model 4).
int TemplateModelByte(const KitRow& kit);

// A kit's regional template: the blank image with the Default command's settings, channels and
// buttons (Monitor with long press Sticky Monitor, Scan with long press Nuisance Channel Delete),
// the kit's region and channel count, the template's model byte, the kit number in 354-369 and
// no serial number (all ten bytes 255), so that one can be entered after the load.
CodeplugBytes BuildTemplateImage(const KitRow& kit);

#pragma once
// Putting a codeplug that has just arrived in the image into the editor. Every load ends here:
// the button lists are rebuilt, every label, field, list and the channel grid are refilled from
// the image, undecodable channels are blanked, and the editor is unlocked, or kept locked behind
// the password prompt when the image carries a password.
//
// The callers set gLoadingCodeplug before they put the image in. The loads differ in small ways
// (which short-press entries they offer, a repaint, the order of the identity labels, the channel
// check, how they end), so the steps are offered one by one as well as the file load whole.

// Whether the short-press lists offer "Hi/Low Power": a template always does; a file open, the
// command-line file and the radio read leave it out for the single-power models (model bytes 5
// and 7), whose long-press lists never offer it either.
enum class HiLowPowerEntry { Always, UnlessSinglePower };

// What a failing step does: end the load (the caller's error trap takes it), or be skipped so
// that the load goes on with its next step (the template load and the radio read).
enum class OnStepError { EndLoad, SkipStep };

// File Open and the file named on the command line (HiLowPowerEntry::UnlessSinglePower):
// ShowImageInEditor with the repaint, then the serial field disabled and gLoadingCodeplug and
// gDataChanged False.
void LoadFileIntoEditor(HiLowPowerEntry entry);

// A regional template: ShowImageInEditor without the repaint and with failing steps skipped, then
// gLoadingCodeplug False and the focus in the serial field, which keeps the state ShowSerial gave
// it (a number can be typed into a template without one). gDataChanged keeps its value.
void LoadTemplateIntoEditor();

// Everything of a file or template load but its end: the short-press lists, the channel list, band,
// priority channel, identity and model labels, channel count, button selections, user tones and
// scan list, the repaint when asked, then ShowProtectedImage or ShowUnprotectedImage (with the
// channel check).
void ShowImageInEditor(HiLowPowerEntry entry, bool repaint, OnStepError onError);

// Any of the eight password bytes is not 0.
bool ImageIsProtected();
// Empties the two short-press lists and fills them with the function names in code order.
void FillShortPressLists(HiLowPowerEntry entry);
// Selects the short-press entries of the image without writing a function code back.
void ShowSideButtonsFromImage(OnStepError onError = OnStepError::EndLoad);
// The serial and kit fields, option switches, timers and the channel grid from the image. A
// failed decode of an earlier fill is forgotten first, so only this fill can mark the channels
// invalid.
void ShowFieldsAndChannels(OnStepError onError = OnStepError::EndLoad);
// After a grid fill that found undecodable channel records: says so, then blanks all sixteen
// records and fills the grid again. Does nothing after a good fill.
void RecoverInvalidChannels(OnStepError onError = OnStepError::EndLoad);
// An unprotected image: unlocks the editor, shows the fields and channels, checks them when asked,
// and colours the grid.
void ShowUnprotectedImage(bool checkChannels, OnStepError onError = OnStepError::EndLoad);
// A protected image: completes the second length byte, shows the fields and channels with the
// channel check under a locked editor, disables Write and the frame, and opens the password prompt.
void ShowProtectedImage(OnStepError onError = OnStepError::EndLoad);

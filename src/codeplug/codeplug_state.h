#pragma once
// Flags of the codeplug store, shared with the editor, the link and the frame.
#include <QString>

// The codeplug was edited since the last load or save.
extern bool gDataChanged;
// A loader is putting an image into the editor; the settings handlers then select from the image
// instead of writing back.
extern bool gLoadingCodeplug;
// While set, the short-press button lists write nothing back.
extern bool gKeepButtonCodes;
// The last CopyToBox rejected its file.
extern bool gOpenError;
// The last File Save ended without writing.
extern bool gSaveCancelled;
// While set, StorePassword leaves the image's password as it is.
extern bool gKeepPassword;
// The write-password prompt accepted the radio's password.
extern bool gPasswordAccepted;
// The password the radio reported at the start of a write.
extern QString gRadioPassword;
// Wrong answers in the open password prompt.
extern short gPasswordTries;

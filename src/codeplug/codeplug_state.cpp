/*
 * Defines the store's shared flags: all start cleared, with an empty password and no tries.
 */
#include "codeplug/codeplug_state.h"

bool gDataChanged = false;
bool gLoadingCodeplug = false;
bool gKeepButtonCodes = false;
bool gOpenError = false;
bool gSaveCancelled = false;
bool gKeepPassword = false;
bool gPasswordAccepted = false;
QString gRadioPassword;
short gPasswordTries = 0;

#pragma once
// The editor's two states: locked (nothing may be edited) and unlocked (the loaded codeplug may
// be edited). UnlockEditor is the one place that enables Save, Print Preview, Print, Default
// and Write.

void LockEditor();
void UnlockEditor();

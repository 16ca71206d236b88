#pragma once
// The option cells of the channel grid: each steps its option of channel Row to the next value.
void ToggleSquelch(int Row);
void CycleMuteMode(int Row);
void TogglePower(int Row);
void ToggleDplTurnOff(int Row);
void ToggleRxOnly(int Row);
void CycleReverseBurst(int Row);
void ToggleBusyLockout(int Row);
void ToggleBandwidth(int Row);
void ToggleTalkaround(int Row);

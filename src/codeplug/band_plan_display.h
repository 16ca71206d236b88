#pragma once
// The band plan, region and model as the editor shows them.

void SetBandLimits();
void SetChannelCount();
void ResizeChannels();
void ShowModelInfo();
void ShowModel();

#pragma once
// The frame's .cpg file commands live in MDIFormMain (mnuFileOpen_Click, mnuFileSave_Click,
// mnuDefault_Click, CopyToBox, CopyToFile); this header names the message texts they share.
#include <QString>

extern const QString OpenFileErrorMessage; // "Error! invalid data type     "
extern const QString OpenFileErrorTitle;   // "Open File"

#pragma once
// The texts and colours the transfers show in the programming dialog, and the message of a port
// that cannot be opened.
#include <QString>

inline const QString CaptionCheckProgrammingMode = QStringLiteral("Communication Error. Please check Programming mode.");
inline const QString CaptionUnsupportedRegion = QStringLiteral("Communication Error. Unsupported radio codeplug region.");
inline const QString CaptionCheckCodeplugVersion = QStringLiteral("Communication Error. Please check codeplug version.");
inline const QString CaptionCommunicationError = QStringLiteral("Communication Error.");
inline const QString CaptionReadWait = QStringLiteral("Please wait a moment......");
inline const QString CaptionWriteWait = QStringLiteral("Please wait a moment.......");
inline const QString CaptionReadDone = QStringLiteral("Successfully Reading End.");
inline const QString CaptionWriteDone = QStringLiteral("Successfully Writing End.");

// Shown once the dialog has closed, when a write was cut short after part of the image had gone
// out (exclamation icon, OK button, title "Ostrelo CPS").
inline const QString WriteCutShortMessage =
    QStringLiteral("The write was cut short.\r\n\r\nThe radio may hold an incomplete codeplug: "
                   "write it to the radio again.");

// Shown with an OK button and the title "Ostrelo CPS"; the two line breaks are CR LF each. The
// message shown adds a blank line and the port, its device and why it failed (port_failure.h).
inline const QString PortUnavailableMessage =
    QStringLiteral("Comm. Port Unavailable !\r\n\r\nPlease Change the Port selection.");

// Colours as the toolkit stores them (&H00BBGGRR; &H800000xx are system colours).
inline constexpr unsigned LampGreenLit = 0x00FF00;
inline constexpr unsigned LampGreenPale = 0xC0FFC0;
inline constexpr unsigned LampRedLit = 0x0000FF;
inline constexpr unsigned LampRedPale = 0xC0C0FF;
inline constexpr unsigned WindowTextColour = 0x80000008;

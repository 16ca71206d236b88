#pragma once
// Identity fields of the editor: versions, serial number, regional kit number and password.
#include <QString>

// Rewrites byte 349 when it is below 10, then shows the codeplug version label.
void ShowCodeplugVersion();
void ShowFirmwareVersion();
// Shows the serial number in txtSerial (empty when not set), locked when filled.
void ShowSerial();
// Shows the regional kit number in txtSuper and derives the region code from it.
void ShowSuper();
// Unless gKeepPassword is set or the field stands in for a stored password it cannot hold,
// writes the editor's password field into the image.
void StorePassword();
// Empties the password field before a load; the stored password of the codeplug being replaced
// is forgotten with it.
void ClearPasswordField();

// The serial field's refusal of a number longer than ten characters.
inline const QString InvalidSerialNumberMessage = QStringLiteral("Invalid Serial Number");

#pragma once
// The write: the identity exchange, the radio's password, the model check, then the image as 48
// frames of 8 bytes (each data byte followed by 0x00) with a checksum byte, each acknowledged by
// the radio, with up to three repeats. Works on the caller's image directly, as the write changes
// it: with SerialWriteFlag 0 the serial number bytes are sent, and kept, as 0xFF; a successful
// write sets SerialWriteFlag to 0. The password and user tones are stored into the image through
// the view's StorePassword and SaveUserTones at their moments.
//
// The dialog's cmdWrite_Click: cmdClose.TabStop = False, gRadioPassword = "",
// cmdWrite.Enabled = False, then WriteTransfer(link, gCodeplug, *this).
#include "link/serial_link.h"
#include "link/transfer_view.h"

WriteResult WriteTransfer(SerialLink& link, CodeplugImage& image, TransferView& view);

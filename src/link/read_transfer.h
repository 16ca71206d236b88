#pragma once
// The read: the identity exchange, then 48 blocks of 8 bytes with checksums, acknowledged one by
// one with up to three repeats each, into a receive buffer. Only a complete read hands the image
// back; the caller copies it into gCodeplug and runs the load sequence. A failed or aborted read
// leaves everything of the caller's as it was.
//
// The dialog's cmdRead_Click: cmdClose.TabStop = False, cmdRead.Enabled = False, then
// ReadTransfer(link, *this).
#include "link/serial_link.h"
#include "link/transfer_view.h"

ReadResult ReadTransfer(SerialLink& link, TransferView& view);

// The frame's .cpg reader and writer. A file is read into a scratch image and replaces the image
// only when all 384 values were read; a save goes through a temporary file, so a failed write
// leaves the old file whole.
#include "channels/user_tones.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "codeplug/file_commands.h"
#include "codeplug/identity.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

const QString OpenFileErrorMessage = QStringLiteral("Error! invalid data type     ");
const QString OpenFileErrorTitle = QStringLiteral("Open File");

namespace {
QString readFailureText(const CpgReadResult& result, const QString& path)
{
    switch (result.status) {
    case CpgReadStatus::Unreadable:
        return QStringLiteral("The file could not be read:\r\n%1").arg(path);
    case CpgReadStatus::TooShort:
        return QStringLiteral("The file ends before all 384 values were read:\r\n%1").arg(path);
    default:
        // Counted from 1, as a person counts the values in the file.
        return QStringLiteral("Value %1 of the file is not a number from 0 to 255:\r\n%2").arg(result.index + 1).arg(path);
    }
}
} // namespace

void MDIFormMain::CopyToBox(const QString& OpenFile)
{
    const CpgReadResult result = ReadCpgFile(OpenFile);
    if (result.status == CpgReadStatus::Ok) {
        gCodeplug.Assign(result.bytes);
        gOpenError = false;
        return;
    }
    App::Beep();
    if (result.status == CpgReadStatus::WrongHeader)
        MsgBox(OpenFileErrorMessage, vbExclamation, OpenFileErrorTitle);
    else
        MsgBox(readFailureText(result, OpenFile), vbExclamation, OpenFileErrorTitle);
    gOpenError = true;
}

void MDIFormMain::CopyToFile(const QString& SaveFile)
{
    gCodeplug[Reserved11] = 60;
    gCodeplug[Reserved12] = 20;
    gCodeplug[SerialWriteFlag] = 0;
    gKeepPassword = !frmMain::Get().txtPassword.Enabled();
    StorePassword();
    for (int i = 0; i < 3; ++i) {
        SaveTplTxFrequency(i);
        SaveTplRxFrequency(i);
    }
    // An unset serial number (all ten bytes 255) is taken from the serial field, in the file and
    // in the image alike.
    CodeplugBytes bytes = gCodeplug.Bytes();
    if (ApplySerialField(bytes, frmMain::Get().txtSerial.Text()) == SerialFieldResult::TooLong) {
        // Only text that reached the field past its limit: refused as the field's Enter refuses it.
        MsgBox(InvalidSerialNumberMessage);
        throw RuntimeError(ErrOverflow);
    }
    QString error;
    if (!WriteCpgFile(SaveFile, bytes, &error)) {
        MsgBox(QStringLiteral("The file could not be saved:\r\n%1\r\n%2").arg(SaveFile, error), vbExclamation);
        throw RuntimeError(ErrPathNotFound, error);
    }
    gCodeplug.Assign(bytes);
}

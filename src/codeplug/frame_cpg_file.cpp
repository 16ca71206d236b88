// The frame's .cpg reader and writer. The core (cpg_format.h) reads a file into a scratch image
// that replaces the image only when all 384 values were read, and saves through a temporary file,
// so a failed write leaves the old file whole; this file shows the messages.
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
    const CpgReadResult result = OpenCpgFile(gCodeplug, OpenFile);
    if (result.status == CpgReadStatus::Ok) {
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
    ApplyImageWrites(gCodeplug, BeforeSaveWrites());
    gKeepPassword = !frmMain::Get().txtPassword.Enabled();
    StorePassword();
    for (int i = 0; i < 3; ++i) {
        SaveTplTxFrequency(i);
        SaveTplRxFrequency(i);
    }
    // An unset serial number (all ten bytes 255) is taken from the serial field, in the file and
    // in the image alike.
    QString error;
    switch (SaveCpgFile(gCodeplug, SaveFile, frmMain::Get().txtSerial.Text(), &error)) {
    case CpgSaveStatus::Saved:
        return;
    case CpgSaveStatus::SerialTooLong:
        // Only text that reached the field past its limit: refused as the field's Enter refuses it.
        MsgBox(InvalidSerialNumberMessage);
        throw RuntimeError(ErrOverflow);
    case CpgSaveStatus::NotWritten:
        break;
    }
    MsgBox(QStringLiteral("The file could not be saved:\r\n%1\r\n%2").arg(SaveFile, error), vbExclamation);
    throw RuntimeError(ErrPathNotFound, error);
}

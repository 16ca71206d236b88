// The identity fields of the editor filled from the image after every load, and the password
// field stored into the image before the image leaves the program.
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/identity.h"
#include "codeplug/identity_fields.h"
#include "codeplug/kit_table.h"
#include "mainwindow/frm_main.h"

void ShowCodeplugVersion() { frmMain::Get().lblCodeplug.SetCaption(CodeplugVersionCaption(gCodeplug)); }

void ShowFirmwareVersion() { frmMain::Get().lblVersion.SetCaption(FirmwareVersionCaption(gCodeplug)); }

void ShowSerial()
{
    TextBox& field = frmMain::Get().txtSerial;
    field.SetText(SerialNumberText(gCodeplug));
    // A serial number once set cannot be typed over.
    field.SetEnabled(field.Text().isEmpty());
}

void ShowSuper()
{
    TextBox& field = frmMain::Get().txtSuper;
    field.SetText(KitNumberText(gCodeplug));
    if (const KitRow* kit = FindKit(field.Text()))
        ApplyImageWrites(gCodeplug, KitRegionWrites(*kit));
    field.SetEnabled(field.Text().isEmpty());
}

void StorePassword()
{
    if (gKeepPassword || frmMain::Get().storedPasswordKept)
        return;
    StorePasswordText(gCodeplug, frmMain::Get().txtPassword.Text());
}

void ClearPasswordField()
{
    frmMain& editor = frmMain::Get();
    editor.txtPassword.SetText(QString());
    editor.storedPasswordKept = false;
}

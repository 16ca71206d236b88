// The kit field: typing a regional kit number and confirming it with Enter replaces the codeplug
// by that kit's regional template, which comes with the program, and refills the editor from it.
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/identity_fields.h"
#include "codeplug/kit_table.h"
#include "codeplug/load_sequence.h"
#include "mainwindow/frm_main.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace {
const QString KitCaption = QStringLiteral("Regional Super Verodo");

// Reads the kit's template over the image. A template that cannot be read is named in a message
// and changes nothing: loading the rest of the old image under the new kit would pass it off as
// the template.
bool LoadTemplate(const KitRow& kit)
{
    const QString path = App::ShippedFile(QString::fromLatin1(kit.templateFile));
    if (LoadKitTemplate(gCodeplug, kit, path))
        return true;
    MsgBox(QStringLiteral("The regional template could not be read:\r\n%1").arg(path), vbExclamation);
    return false;
}
} // namespace

void frmMain::txtSuper_KeyDown(int& KeyCode, int)
{
    ResumeNext([&] { lblSuper.SetForeColor(vbRed); });
    ResumeNext([&] { lblSuper.SetCaption(QStringLiteral("Please Press the 'Enter' Key")); });
    ResumeNext([&] { txtSuper.SetMaxLength(KitNumberSize); });
    if (KeyCode != vbKeyReturn)
        return;
    ResumeNext([&] { lblSuper.SetForeColor(vbButtonText); });
    ResumeNext([&] { lblSuper.SetCaption(KitCaption); });
    // A longer text that reached the field by other means is cut to the sixteen bytes it has.
    const QString text = UpperCaseText(txtSuper.Text()).left(KitNumberSize);
    ResumeNext([&] { txtSuper.SetText(text); });
    // A kit number that does not bring its template is taken back: the image is as it was.
    const CodeplugBytes before = gCodeplug.Bytes();
    ResumeNext([&] { StoreKitNumber(gCodeplug, text); });

    const auto refuse = [this, &before] {
        ApplyImageWrites(gCodeplug, WritesRestoring(gCodeplug, before));
        ResumeNext([&] { txtSuper.SetText(QString()); });
        ResumeNext([&] { txtSuper.SetEnabled(true); });
    };
    int answer = vbNo;
    ResumeNext([&] {
        answer = MsgBox(QStringLiteral("Enter Current Regional Super Verodo Number to Radio ?"), vbYesNo,
                        QStringLiteral("Save ?"));
    });
    if (answer != vbYes) {
        refuse();
        return;
    }
    ResumeNext([&] { txtSuper.SetEnabled(false); });
    gLoadingCodeplug = true;
    const KitRow* kit = FindKit(txtSuper.Text());
    if (!kit) {
        ResumeNext([] { MsgBox(QStringLiteral("Region Code is not valid...")); });
        refuse();
        gLoadingCodeplug = false;
        return;
    }
    if (!LoadTemplate(*kit)) {
        refuse();
        gLoadingCodeplug = false;
        return;
    }
    LoadTemplateIntoEditor();
}

void frmMain::txtSuper_LostFocus()
{
    lblSuper.SetForeColor(vbButtonText);
    lblSuper.SetCaption(KitCaption);
}

void frmMain::txtSuper_MouseMove(int, int, double, double)
{
    sbStatusBar.SetPanelText(1, QStringLiteral("Input Regional Super Verodo Number 16 Characters"));
}

// The user tones between the image and their six boxes: ShowTplFrequency puts the stored words
// into the boxes, the encoders judge a box and write its tone into the image.
#include "channels/user_tones.h"

#include "channels/user_tone_codec.h"
#include "channels/user_tone_focus.h"
#include "codeplug/codeplug_image.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "platform/msgbox.h"
#include "platform/text_rules.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<TextBox> gHeldToneBox;
QPointer<TextBox> gToldToneBox;

// Refuses box i: the message (when it may show) with the settings tab and the focus on the box,
// then in every case the box emptied. The image is not touched.
void RefuseToneBox(TextBox& box)
{
    if (ToneMessagesShown()) {
        MsgBox(QStringLiteral("Invalid Frequency"), vbOKOnly, AppTitle);
        frmMain& editor = frmMain::Get();
        if (editor.sstMain.Tab() == 1)
            editor.sstMain.SetTab(0);
        HoldToneFocus(box);
        box.SetFocus();
    }
    box.SetText(QString());
}

void SaveTone(bool tx, int i)
{
    const frmMain& editor = frmMain::Get();
    TextBox& box = UserToneBox(editor, tx, i);
    const double hz = Val(box.Text());
    if (!UserToneInRange(hz)) {
        RefuseToneBox(box);
        return;
    }
    // The flags of a side are judged on all three of its boxes, an empty one counting as 0 Hz.
    const std::array<double, 3> side{Val(UserToneBox(editor, tx, 0).Text()), Val(UserToneBox(editor, tx, 1).Text()),
                                     Val(UserToneBox(editor, tx, 2).Text())};
    if (tx) {
        StoreTxTone(gCodeplug, i, hz);
        StoreTxToneFlags(gCodeplug, side);
    } else {
        StoreRxTone(gCodeplug, i, hz);
        StoreRxToneFlags(gCodeplug, side);
    }
}
} // namespace

TextBox& UserToneBox(const frmMain& editor, bool tx, int k)
{
    return tx ? editor.txtTPL_TxFrequency(k) : editor.txtTPL_RxFrequency(k);
}

bool ToneMessagesShown() { return MDIFormMain::IsVisible() && !PreviewFormVisible() && !AboutFormVisible(); }

void HoldToneFocus(TextBox& box) { gHeldToneBox = &box; }

bool ToneFocusHeldElsewhere(const TextBox& box)
{
    // Only while the held box has the keys back: a refusal whose box let them go (its page hidden
    // when it asked for them) holds back no other box's value.
    return gHeldToneBox && gHeldToneBox != &box && !UserToneInRange(Val(gHeldToneBox->Text())) &&
           gHeldToneBox->Widget()->window()->focusWidget() == gHeldToneBox->Widget();
}

void FocusHeldToneBox()
{
    if (gHeldToneBox && !UserToneInRange(Val(gHeldToneBox->Text())))
        gHeldToneBox->SetFocus();
}

void MarkToneRefusalTold(TextBox& box) { gToldToneBox = &box; }

bool TakeToneRefusalTold(const TextBox& box)
{
    if (gToldToneBox != &box)
        return false;
    gToldToneBox = nullptr;
    return true;
}

void ReleaseToneFocus(const TextBox& box)
{
    if (gHeldToneBox == &box)
        gHeldToneBox = nullptr;
}

// A zero word leaves its box as it is and gives its side of the group the default bytes; any
// other word is shown, even one out of range (the box's Change then refuses it).
QString StartUpToneText(int k)
{
    static const QString texts[] = {QStringLiteral("120.0"), QStringLiteral("200.0"), QStringLiteral("255.0")};
    return texts[k];
}

void ShowTplFrequency()
{
    const frmMain& editor = frmMain::Get();
    for (bool tx : {false, true}) {
        for (int k = 0; k < 3; ++k) {
            const int word = ToneWord(gCodeplug, tx, k);
            if (word == 0) {
                if (tx)
                    StoreDefaultTxGroup(gCodeplug, k);
                else
                    StoreDefaultRxGroup(gCodeplug, k);
                // Not the tone of the codeplug before: what the box shows at start-up.
                UserToneBox(editor, tx, k).SetText(StartUpToneText(k));
                continue;
            }
            UserToneBox(editor, tx, k).SetText(ToneWordText(word));
        }
    }
}

void SaveTplTxFrequency(int k) { SaveTone(true, k); }
void SaveTplRxFrequency(int k) { SaveTone(false, k); }

// The two programmable buttons: a short-press choice rebuilds the button's long-press list, and
// every choice is stored as its function code in bytes 240 to 243. An entry always stands for its
// code, whichever entries the list leaves out.
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_codec.h"
#include "mainwindow/settings_decoders.h"
#include "mainwindow/settings_writes.h"
#include "platform/runtime_error.h"

short gButton1Short = -1;
short gButton2Short = -1;

namespace {
struct Button {
    ComboBox& shortList;
    ComboBox& longList;
    QList<int>& longCodes;
    short& shortChoice;
    int number;
    int shortByte;
    int longByte;
};

Button ButtonOf(frmMain& f, int button)
{
    const int number = button == 1 ? 1 : 2;
    const int shortByte = ButtonFunctionByte(number, ButtonPress::Short);
    const int longByte = ButtonFunctionByte(number, ButtonPress::Long);
    if (number == 1)
        return {f.cmbButton_S1, f.cmbButton_L1, f.LongPressListCodes[0], gButton1Short, number, shortByte, longByte};
    return {f.cmbButton_S2, f.cmbButton_L2, f.LongPressListCodes[1], gButton2Short, number, shortByte, longByte};
}

void ShortPressClick(frmMain& f, int button)
{
    const Button b = ButtonOf(f, button);
    const int c = f.ShortPressCode(b.shortList);
    if (gCodeplug[b.shortByte] != c)
        gDataChanged = true;
    b.shortChoice = short(c - 1);
    ResumeNext([&] {
        const std::vector<int> codes = LongPressCodes(c, gCodeplug[ModelCode]);
        if (codes.empty()) {
            // No short-press choice: the long-press list is empty, never the one of the choice before.
            b.longList.SetListIndex(-1);
            b.longList.Clear();
            b.longCodes.clear();
            return;
        }
        b.longList.Clear();
        b.longCodes = QList<int>(codes.begin(), codes.end());
        for (int code : codes)
            b.longList.AddItem(ButtonFunctionName(code));
        const int wanted = gLoadingCodeplug ? int(gCodeplug[b.longByte]) : UnassignedFunction;
        int index = -1;
        for (std::size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == wanted)
                index = int(i);
        // A freshly filled list has nothing chosen; the long-press handler runs for the choice, or
        // explicitly when no entry bears the stored code.
        if (index >= 0)
            b.longList.SetListIndex(index);
    });
    if (!gKeepButtonCodes)
        ResumeNext([&] { ApplyImageWrites(gCodeplug, ButtonFunctionWrites(b.number, ButtonPress::Short, c)); });
}

void LongPressClick(frmMain& f, int button)
{
    const Button b = ButtonOf(f, button);
    const int shortCode = b.shortChoice + 1;
    const int index = b.longList.ListIndex();
    if (index < 0 || shortCode < 1 || shortCode > 10 || index >= b.longCodes.size())
        return;
    const int k = b.longCodes[index];
    if (gCodeplug[b.longByte] != k)
        gDataChanged = true;
    ResumeNext([&] { ApplyImageWrites(gCodeplug, ButtonFunctionWrites(b.number, ButtonPress::Long, k)); });
}

// The entry of a short-press list that bears `code`, or -1 when the list does not offer it. The
// lists hold the codes in order, from 1, or from 2 without "Hi/Low Power".
int ShortPressIndex(const ComboBox& list, int code)
{
    const int first = list.ListCount() > 0 && list.List(0) == ButtonFunctionName(1) ? 1 : 2;
    return code >= first && code - first < list.ListCount() ? code - first : -1;
}

// Selects the entry of the stored short-press code; a code the list does not offer leaves the
// list without a choice and its byte as it is.
void ShowButton(frmMain& f, int button)
{
    const Button b = ButtonOf(f, button);
    const int index = ShortPressIndex(b.shortList, gCodeplug[b.shortByte]);
    // The handler runs for this choice even when the list already shows it.
    if (b.shortList.ListIndex() == index)
        ShortPressClick(f, button);
    else
        b.shortList.SetListIndex(index);
}
} // namespace

int frmMain::ShortPressCode(const ComboBox& list) const
{
    const int index = list.ListIndex();
    if (index < 0)
        return 0;
    // The short-press lists hold the codes in order, from 1, or from 2 without "Hi/Low Power".
    const bool hasHiLowPower = list.ListCount() > 0 && list.List(0) == ButtonFunctionName(1);
    return index + (hasHiLowPower ? 1 : 2);
}

void frmMain::cmbButton_S1_Click() { ShortPressClick(*this, 1); }
void frmMain::cmbButton_S2_Click() { ShortPressClick(*this, 2); }
void frmMain::cmbButton_L1_Click() { LongPressClick(*this, 1); }
void frmMain::cmbButton_L2_Click() { LongPressClick(*this, 2); }

void ShowSideButtons()
{
    frmMain& f = frmMain::Get();
    ShowButton(f, 1);
    ShowButton(f, 2);
    // A freshly loaded codeplug opens on its channels.
    f.sstMain.SetTab(1);
}

void SelectShortPressCode(int button, int code)
{
    const Button b = ButtonOf(frmMain::Get(), button);
    b.shortList.SetListIndex(ShortPressIndex(b.shortList, code));
}

void SelectLongPressCode(int button, int code)
{
    const Button b = ButtonOf(frmMain::Get(), button);
    b.longList.SetListIndex(int(b.longCodes.indexOf(code)));
}

#pragma once
// The squelch-tone picker "Channel Tone Option": seven options in a row (CSQ, DPL, TPL, IDPL,
// TPL1 to TPL3) and, below them, the tone list or the code list. An immediate option or a pick
// from a list writes the edited side of the channel record and its grid cells, closes the picker
// and gives the grid the focus; Esc closes it without a change. It is modal by the disabled frame,
// and every way it closes runs Form_Unload, which enables the editor and the frame again.
#include "platform/controls.h"
#include "platform/form.h"

#include <memory>
#include <vector>

class frmChannelToneOption : public SingleForm<frmChannelToneOption> {
    friend class SingleForm<frmChannelToneOption>;

public:
    Frame fraChannelToneOption;
    Frame fraToneData;
    Frame fraDcsData;
    // Indexes 0 to 6; 0 to 44 (42 to 44 placeholders); 0 to 89; 0 to 87 (85 to 87 placeholders);
    // 0 to 87. Any other index is error 9.
    OptionButton& optChOption(int Index) const;
    TextBox& txtToneData(int Index) const;
    Label& lblToneNo(int Index) const;
    TextBox& txtDcsData(int Index) const;
    Label& lblDcsNo(int Index) const;

    void optChOption_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void optChOption_KeyDown(int Index, int& KeyCode, int Shift);
    void optChOption_Click(int Index);
    void txtToneData_Click(int Index);
    void txtDcsData_Click(int Index);
    void txtToneData_KeyDown(int Index, int& KeyCode, int Shift);
    void txtDcsData_KeyDown(int Index, int& KeyCode, int Shift);
    void txtToneData_GotFocus(int Index);
    void txtDcsData_GotFocus(int Index);
    void txtToneData_LostFocus(int Index);
    void txtDcsData_LostFocus(int Index);
    void Form_Unload(int& Cancel) override;

    // The action of an option: the view switch of DPL, TPL and IDPL, the immediate choice of the others.
    void ChooseOption(int Index);
    // Shows the tone list (TPL), the code list (DPL, IDPL) or neither, and sizes the form for it.
    void LayOutForOption(int option);

private:
    frmChannelToneOption();
    void BuildToneList();
    void BuildCodeList();
    void ImmediateChoice(int Index);
    void PickTone(int k);
    void PickCode(int k);
    // Esc: nothing stored, the picker closed, the grid focused.
    void Cancel();

    std::vector<std::unique_ptr<OptionButton>> options_;
    std::vector<std::unique_ptr<TextBox>> toneBoxes_;
    std::vector<std::unique_ptr<Label>> toneLabels_;
    std::vector<std::unique_ptr<TextBox>> codeBoxes_;
    std::vector<std::unique_ptr<Label>> codeLabels_;
};

// The closing steps of every completed choice: the talkaround re-check, a repaint, the grid's
// current cell back on the edited PL Option column of the row, the focus to the grid.
void FinishToneChoice();
// Re-evaluates the TA cell and the Talkaround bit of the edited row from the grid texts.
void RecheckTalkaround();
// The picker's focus colour (its boxes show it while they hold the focus).
constexpr OleColor ToneBoxFocusColor = RGB(192, 192, 255);

// The squelch-tone picker: its controls as designed, the option row, the two lists and the
// closing steps that write the choice into the channel record and the grid.
#include "channels/frm_channel_tone_option.h"

#include "channels/channel_record.h"
#include "channels/talkaround.h"
#include "channels/tone_list_rules.h"
#include "channels/tone_picker.h"
#include "codeplug/codeplug_image.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/frame_caption_style.h"
#include "platform/runtime_error.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int ToneBoxes = 45;  // 42 tones and 3 placeholders
constexpr int ToneLabels = 90;
constexpr int CodeBoxes = 88;  // 85 codes and 3 placeholders
constexpr int FormWidth = 8955;
constexpr int HeightOptionsOnly = 1000;
constexpr int HeightToneList = 4500;
constexpr int HeightCodeList = 5100;

const OleColor ToneNumberBack = RGB(255, 192, 255);
const OleColor ToneCodeBack = RGB(255, 255, 192);
const OleColor CodeNumberBack = RGB(192, 255, 255);

QFont PickerFont(bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    font.setBold(bold);
    return font;
}

template <class T>
T& Element(const std::vector<std::unique_ptr<T>>& controls, int index)
{
    if (index < 0 || index >= int(controls.size()))
        throw RuntimeError(ErrSubscriptOutOfRange);
    return *controls[std::size_t(index)];
}

// A list label: a coloured caption cell.
void SetUpListLabel(Label& label, const QString& caption, OleColor back)
{
    label.SetCaption(caption);
    label.SetAlignment(2);
    label.SetForeColor(vbWindowText);
    QLabel* inner = label.Inner();
    inner->setAutoFillBackground(true);
    QPalette palette = inner->palette();
    palette.setColor(QPalette::Window, ToQColor(back));
    inner->setPalette(palette);
}

// A list box: read-only, centred, flat, without a border; a placeholder is disabled and never
// takes the focus.
void SetUpListBox(TextBox& box, const QString& text, bool placeholder)
{
    box.SetText(text);
    box.SetLocked(true);
    box.SetAlignment(2);
    box.Edit()->setFrame(false);
    box.Edit()->setFont(PickerFont(true));
    box.SetBackColor(vbWindowBackground);
    if (placeholder) {
        box.SetEnabled(false);
        box.Widget()->setFocusPolicy(Qt::NoFocus);
    }
}

frmMain& Editor() { return frmMain::Get(); }
int EditedRow() { return gToneChannel + 1; }
int PLColumn() { return gToneIsTx ? ColTxPL : ColRxPL; }

// Colours a cell of the edited row by making it the current cell (column, then row).
void ColourCell(int column, OleColor color)
{
    FlexGrid& grid = Editor().fgChannel;
    grid.SetCol(column);
    grid.SetRow(EditedRow());
    grid.SetCellForeColor(color);
}

void SetRecordByte(int offset, int value) { gCodeplug[ChannelRecordOffset(EditedRow()) + offset] = value; }
int RecordByte(int offset) { return gCodeplug[ChannelRecordOffset(EditedRow()) + offset]; }

// The side's squelch code and its inversion bit; the other side's bit stays.
void StoreSquelch(int code, bool inverted)
{
    SetRecordByte(gToneIsTx ? RecTxSquelchCode : RecRxSquelchCode, code);
    const int bit = gToneIsTx ? TxDplInvertBit : RxDplInvertBit;
    const int flagsB = RecordByte(RecFlagsB);
    SetRecordByte(RecFlagsB, inverted ? (flagsB | bit) : (flagsB & ~bit & 0xFF));
}

// TOC no longer applies: greyed, the turn-off code cleared, "Off".
void TurnOffCodeOff()
{
    ColourCell(ColTOC, CellGreyText);
    SetRecordByte(RecFlagsA, RecordByte(RecFlagsA) & 0xEF);
    Editor().fgChannel.SetTextMatrix(EditedRow(), ColTOC, QStringLiteral("Off"));
}

// Reverse burst no longer applies: greyed, its bits cleared, "None".
void ReverseBurstNone()
{
    ColourCell(ColRevBurst, CellGreyText);
    SetRecordByte(RecFlagsA, RecordByte(RecFlagsA) & 0xF3);
    Editor().fgChannel.SetTextMatrix(EditedRow(), ColRevBurst, QStringLiteral("None"));
}
} // namespace

frmChannelToneOption::frmChannelToneOption()
    : SingleForm(NewDialogWindow()),
      fraChannelToneOption(Body(), QStringLiteral("fraChannelToneOption"), QStringLiteral("Channel Tone Option")),
      fraToneData(Body(), QStringLiteral("fraToneData"), QStringLiteral("TPL Frequency Table")),
      fraDcsData(Body(), QStringLiteral("fraDcsData"), QStringLiteral("DPL Code Table"))
{
    Widget()->setObjectName(QStringLiteral("frmChannelToneOption"));
    SetCaption(QStringLiteral("Channel Tone Option"));
    Body()->setFont(PickerFont(false));
    Move(0, 0, FormWidth, HeightOptionsOnly);
    // Its size follows the option chosen; the user does not resize it.
    SetBorderStyle(vbFixedDialog);

    fraChannelToneOption.Move(120, 120, 8625, 540);
    fraToneData.Move(120, 720, 8625, 3305);
    fraDcsData.Move(120, 720, 8625, 3930);
    for (Frame* frame : {&fraChannelToneOption, &fraToneData, &fraDcsData}) {
        frame->Widget()->setFont(PickerFont(true));
        // The options sit 14-16 px below the frame's top: the border must run above them.
        SetCaptionOnBorder(static_cast<QGroupBox*>(frame->Widget()));
    }

    struct Design {
        const char* caption;
        int left, top, width;
    };
    // All seven on one line: CSQ at the others' top (240), where its design had it 30 twips higher.
    const Design designs[] = {{"CSQ", 330, 240, 1275}, {"DPL", 1560, 240, 795},  {"TPL", 2640, 240, 780},
                              {"IDPL", 3720, 240, 900}, {"TPL1", 4920, 240, 900}, {"TPL2", 6240, 240, 900},
                              {"TPL3", 7440, 240, 900}};
    for (int i = 0; i < 7; ++i) {
        const Design& d = designs[i];
        auto option = std::make_unique<OptionButton>(fraChannelToneOption.Body(), QStringLiteral("optChOption(%1)").arg(i),
                                                     QString::fromLatin1(d.caption));
        option->Move(d.left, d.top, d.width, 225);
        option->Widget()->setFont(PickerFont(true));
        option->MouseUp = [this, i](int Button, int Shift, double X, double Y) { optChOption_MouseUp(i, Button, Shift, X, Y); };
        option->KeyDown = [this, i](int& KeyCode, int Shift) { optChOption_KeyDown(i, KeyCode, Shift); };
        option->Click = [this, i] { optChOption_Click(i); };
        options_.push_back(std::move(option));
    }

    BuildToneList();
    BuildCodeList();
    fraToneData.SetVisible(false);
    fraDcsData.SetVisible(false);
}

// Five columns of nine, filled column by column; each cell a hexadecimal number, the tone and its
// two-character code. Below the last tone, three placeholder cells.
void frmChannelToneOption::BuildToneList()
{
    QWidget* frame = fraToneData.Body();
    for (int k = 0; k < ToneLabels; ++k)
        toneLabels_.push_back(std::make_unique<Label>(frame, QStringLiteral("lblToneNo(%1)").arg(k)));
    for (int k = 0; k < ToneBoxes; ++k) {
        const int col = k / 9;
        const int top = 360 + 315 * (k % 9);
        const bool placeholder = k >= 42;
        auto box = std::make_unique<TextBox>(frame, QStringLiteral("txtToneData(%1)").arg(k));
        box->Move(540 + 1680 * col, top, 795, 330);
        SetUpListBox(*box, placeholder ? QString() : QString::fromLatin1(TplToneTable[std::size_t(k)]), placeholder);
        Label& left = *toneLabels_[std::size_t(placeholder ? 87 + (k - 42) : k)];
        Label& right = *toneLabels_[std::size_t(placeholder ? 84 + (k - 42) : 42 + k)];
        left.Move(120 + 1680 * col, top, 435, 330);
        right.Move(1320 + 1680 * col, top, 435, 330);
        SetUpListLabel(left, placeholder ? QString() : ToneNumberLabel(k), ToneNumberBack);
        SetUpListLabel(right, placeholder ? QString() : ToneCodeLabel(k), ToneCodeBack);
        if (!placeholder) {
            box->Click = [this, k] { txtToneData_Click(k); };
            box->KeyDown = [this, k](int& KeyCode, int Shift) { txtToneData_KeyDown(k, KeyCode, Shift); };
            box->GotFocus = [this, k] { txtToneData_GotFocus(k); };
            box->LostFocus = [this, k] { txtToneData_LostFocus(k); };
        }
        toneBoxes_.push_back(std::move(box));
    }
}

// Eight columns of eleven, filled column by column: the code's number and the code; below the
// last code, three placeholder cells.
void frmChannelToneOption::BuildCodeList()
{
    QWidget* frame = fraDcsData.Body();
    for (int k = 0; k < CodeBoxes; ++k) {
        const int col = k / 11;
        const int top = 360 + 315 * (k % 11);
        const bool placeholder = k >= 85;
        auto label = std::make_unique<Label>(frame, QStringLiteral("lblDcsNo(%1)").arg(k));
        label->Move(120 + 1050 * col, top, 435, 330);
        SetUpListLabel(*label, placeholder ? QString() : QString::number(k + 1), CodeNumberBack);
        codeLabels_.push_back(std::move(label));
        auto box = std::make_unique<TextBox>(frame, QStringLiteral("txtDcsData(%1)").arg(k));
        box->Move(col == 7 ? 7875 : 540 + 1050 * col, top, 645, 330);
        SetUpListBox(*box, placeholder ? QString() : QString::fromLatin1(DplCodeTable[std::size_t(k)]), placeholder);
        if (!placeholder) {
            box->Click = [this, k] { txtDcsData_Click(k); };
            box->KeyDown = [this, k](int& KeyCode, int Shift) { txtDcsData_KeyDown(k, KeyCode, Shift); };
            box->GotFocus = [this, k] { txtDcsData_GotFocus(k); };
            box->LostFocus = [this, k] { txtDcsData_LostFocus(k); };
        }
        codeBoxes_.push_back(std::move(box));
    }
    // Down each column, then the next: the order the boxes were made in.
    for (int k = 1; k < 85; ++k)
        QWidget::setTabOrder(codeBoxes_[std::size_t(k - 1)]->Widget(), codeBoxes_[std::size_t(k)]->Widget());
}

OptionButton& frmChannelToneOption::optChOption(int Index) const { return Element(options_, Index); }
TextBox& frmChannelToneOption::txtToneData(int Index) const { return Element(toneBoxes_, Index); }
Label& frmChannelToneOption::lblToneNo(int Index) const { return Element(toneLabels_, Index); }
TextBox& frmChannelToneOption::txtDcsData(int Index) const { return Element(codeBoxes_, Index); }
Label& frmChannelToneOption::lblDcsNo(int Index) const { return Element(codeLabels_, Index); }

void frmChannelToneOption::optChOption_MouseUp(int Index, int, int, double, double)
{
    optChOption(Index).SetValue(true);
    ChooseOption(Index);
}

void frmChannelToneOption::optChOption_KeyDown(int Index, int& KeyCode, int)
{
    if (KeyCode == vbKeyEscape)
        Cancel();
    else if (KeyCode == vbKeyReturn)
        ChooseOption(Index);
}

// An option selected by an arrow key (or by any other means) shows its own list, so that a
// pick from the list shown always means the option selected; nothing is stored here.
void frmChannelToneOption::optChOption_Click(int Index) { LayOutForOption(Index); }

void frmChannelToneOption::ChooseOption(int Index)
{
    switch (Index) {
    case OptionDpl:
    case OptionIdpl:
        fraToneData.SetVisible(false);
        fraDcsData.SetVisible(true);
        SetHeight(HeightCodeList);
        SetWidth(FormWidth);
        txtDcsData(0).SetFocus();
        break;
    case OptionTpl:
        fraToneData.SetVisible(true);
        fraDcsData.SetVisible(false);
        SetHeight(HeightToneList);
        SetWidth(FormWidth);
        txtToneData(0).SetFocus();
        break;
    default:
        ImmediateChoice(Index);
        break;
    }
}

void frmChannelToneOption::LayOutForOption(int option)
{
    const bool tones = option == OptionTpl;
    const bool codes = option == OptionDpl || option == OptionIdpl;
    fraToneData.SetVisible(tones);
    fraDcsData.SetVisible(codes);
    SetHeight(tones ? HeightToneList : codes ? HeightCodeList : HeightOptionsOnly);
    SetWidth(FormWidth);
}

// CSQ, TPL1, TPL2, TPL3: stored at once.
void frmChannelToneOption::ImmediateChoice(int Index)
{
    const int code = Index == OptionCsq ? SquelchCsq : SquelchTpl1 + (Index - OptionTpl1);
    const bool tx = gToneIsTx;
    StoreSquelch(code, false);
    ToneOptionEntry(tx ? gTxToneOption : gRxToneOption, gToneChannel) = std::uint8_t(Index);
    frmMain& editor = Editor();
    editor.sstMain.SetTab(1);
    editor.fgChannel.SetTextMatrix(EditedRow(), PLColumn(), SquelchCodeText(code, false).value_or(QString()));
    Unload();
    if (!tx) {
        ColourCell(ColMute, Index == OptionCsq ? CellGreyText : CellButtonText);
    } else {
        TurnOffCodeOff();
        if (Index == OptionCsq)
            ReverseBurstNone();
        else
            ColourCell(ColRevBurst, CellButtonText);
    }
    FinishToneChoice();
}

void frmChannelToneOption::PickTone(int k)
{
    const QString tone = txtToneData(k).Text();
    StoreSquelch(SquelchFirstTpl + k, false);
    Editor().fgChannel.SetTextMatrix(EditedRow(), PLColumn(), QStringLiteral(" TPL: ") + tone + QStringLiteral(" Hz"));
    Unload();
    if (!gToneIsTx) {
        ColourCell(ColMute, CellButtonText);
    } else {
        TurnOffCodeOff();
        ColourCell(ColRevBurst, CellButtonText);
    }
    FinishToneChoice();
}

void frmChannelToneOption::PickCode(int k)
{
    // The list shows under DPL and IDPL alike; the selected option says which was meant.
    const bool plain = optChOption(OptionDpl).Value();
    const QString code = txtDcsData(k).Text();
    StoreSquelch(SquelchFirstDpl + k, !plain);
    Editor().fgChannel.SetTextMatrix(EditedRow(), PLColumn(), (plain ? QStringLiteral(" DPL: ") : QStringLiteral(" IDPL: ")) + code);
    Unload();
    if (!gToneIsTx) {
        ColourCell(ColMute, CellButtonText);
    } else {
        ColourCell(ColTOC, CellButtonText);
        ReverseBurstNone();
    }
    FinishToneChoice();
}

void frmChannelToneOption::Cancel()
{
    Editor().SetEnabled(true);
    Unload();
    Editor().fgChannel.SetFocus();
}

void frmChannelToneOption::txtToneData_Click(int Index) { PickTone(Index); }
void frmChannelToneOption::txtDcsData_Click(int Index) { PickCode(Index); }

void frmChannelToneOption::txtToneData_KeyDown(int Index, int& KeyCode, int)
{
    if (KeyCode == vbKeyReturn)
        PickTone(Index);
    else if (KeyCode == vbKeyEscape)
        Cancel();
    else if (KeyCode >= vbKeyLeft && KeyCode <= vbKeyDown)
        txtToneData(MoveInToneList(ToneListShapeTpl, Index, KeyCode)).SetFocus();
}

void frmChannelToneOption::txtDcsData_KeyDown(int Index, int& KeyCode, int)
{
    if (KeyCode == vbKeyReturn)
        PickCode(Index);
    else if (KeyCode == vbKeyEscape)
        Cancel();
    else if (KeyCode >= vbKeyLeft && KeyCode <= vbKeyDown)
        txtDcsData(MoveInToneList(ToneListShapeDpl, Index, KeyCode)).SetFocus();
}

void frmChannelToneOption::txtToneData_GotFocus(int Index) { txtToneData(Index).SetBackColor(ToneBoxFocusColor); }
void frmChannelToneOption::txtDcsData_GotFocus(int Index) { txtDcsData(Index).SetBackColor(ToneBoxFocusColor); }
void frmChannelToneOption::txtToneData_LostFocus(int Index) { txtToneData(Index).SetBackColor(vbWindowBackground); }
void frmChannelToneOption::txtDcsData_LostFocus(int Index) { txtDcsData(Index).SetBackColor(vbWindowBackground); }

// However the picker closes, the editor and the frame are usable again, and the frame's window
// takes the activation back from the closing picker.
void frmChannelToneOption::Form_Unload(int&)
{
    if (frmMain* editor = frmMain::Loaded())
        editor->SetEnabled(true);
    if (MDIFormMain* frame = MDIFormMain::Loaded()) {
        frame->SetEnabled(true);
        frame->Widget()->window()->activateWindow();
    }
}

void RecheckTalkaround()
{
    FlexGrid& grid = Editor().fgChannel;
    const int r = EditedRow();
    const TalkaroundDecision decision = DecideTalkaround(
        {grid.TextMatrix(r, ColRxFreq), grid.TextMatrix(r, ColRxPL), grid.TextMatrix(r, ColTxFreq), grid.TextMatrix(r, ColTxPL)});
    ColourCell(ColTA, decision.color);
    if (decision.talkaround)
        SetRecordByte(RecFlagsB, WithTalkaround(RecordByte(RecFlagsB), *decision.talkaround));
    if (decision.text)
        grid.SetTextMatrix(r, ColTA, *decision.text);
}

void FinishToneChoice()
{
    frmMain& editor = Editor();
    RecheckTalkaround();
    editor.fgChannel.SetBorderStyle(1);
    editor.Refresh();
    editor.fgChannel.Widget()->update();
    editor.fgChannel.SetCol(PLColumn());
    editor.fgChannel.SetFocus();
}

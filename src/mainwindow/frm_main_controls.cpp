// The editor form's controls as designed: positions and sizes in twips, captions, initial texts
// and values. No behaviour here beyond wiring the tab control and the form's own key-up.
#include "channels/user_tones.h"
#include "mainwindow/frm_main.h"

#include "mainwindow/mdi_form_main.h"
#include "platform/runtime_error.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Rows of label, text box and up-down inside the scan and time-out frames.
constexpr int FieldLabelLeft = 240;
constexpr int FieldLabelWidth = 2700;
constexpr int FieldBoxLeft = 2980;
constexpr int FieldBoxWidth = 900;
constexpr int UpDownWidth = 255;
constexpr int RowHeight = 315;

void PlaceField(Label& label, TextBox& box, UpDown& upDown, int top)
{
    label.Move(FieldLabelLeft, top, FieldLabelWidth, RowHeight);
    box.Move(FieldBoxLeft, top, FieldBoxWidth, RowHeight);
    upDown.Move(FieldBoxLeft + FieldBoxWidth, top, UpDownWidth, RowHeight);
}

// A numeric field: a locked, centred box whose up-down steps it. The up-down's design value is
// set before it becomes the buddy's, so the box keeps its own design text until the first load.
void SetUpNumericField(TextBox& box, UpDown& upDown, const QString& text, int maxLength, int min, int max,
                       int increment, int value)
{
    box.SetLocked(true);
    box.SetAlignment(2);
    box.SetMaxLength(maxLength);
    box.SetText(text);
    upDown.SetMin(min);
    upDown.SetMax(max);
    upDown.SetIncrement(increment);
    upDown.SetValue(value);
    upDown.SetBuddy(&box);
}

// A read-only value shown in a sunken box.
void MakeValueLabel(Label& label)
{
    label.Inner()->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label.SetAlignment(2);
}

TextBox& ToneBox(const std::array<std::unique_ptr<TextBox>, 3>& boxes, int index)
{
    if (index < 0 || index > 2)
        throw RuntimeError(ErrSubscriptOutOfRange);
    return *boxes[std::size_t(index)];
}
} // namespace

frmMain::frmMain() : frmMain(new QWidget) {}

frmMain::frmMain(QWidget* body) : SingleForm(NewMdiChild(MDIFormMain::Get().MdiArea(), body), body)
{
    SetCaption(QStringLiteral("Codeplug Editor"));
    Move(0, 0, 15120, 8150);

    // The status bar keeps to the bottom edge whatever the form's size; the other controls are
    // placed by position and are not part of this layout.
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(sbStatusBar.Widget());
    sbStatusBar.SetPanelText(1, QStringLiteral("Status"));
    ShowDate();
    auto* dateTimer = new QTimer(this);
    dateTimer->setInterval(60 * 1000);
    connect(dateTimer, &QTimer::timeout, this, [this] { ShowDate(); });
    dateTimer->start();
    sbStatusBar.SetPanelStyle(3, sbrNum);

    tmrTimer1.SetInterval(200);
    tmrTimer1.SetEnabled(true);
    WireTimer();

    sstMain.Move(60, 60, 12020, 7150);

    LayOutIdentity();
    LayOutScanAndTot();
    LayOutScanListAndOptions();
    LayOutToneAndButtons();
    LayOutGrid();

    sstMain.Click = [this](int PreviousTab) { sstMain_Click(PreviousTab); };
    sstMain.KeyDown = [this](int& KeyCode, int Shift) { sstMain_KeyDown(KeyCode, Shift); };
    sstMain.MouseMove = [this](int Button, int Shift, double X, double Y) { sstMain_MouseMove(Button, Shift, X, Y); };
    SetKeyPreview(true);
    KeyUp = [this](int& KeyCode, int Shift) { Form_KeyUp(KeyCode, Shift); };
    WireGridEvents();
    WireSettingsEvents();
}

TextBox& frmMain::txtTPL_RxFrequency(int Index) const { return ToneBox(txtTPL_RxFrequency_, Index); }
TextBox& frmMain::txtTPL_TxFrequency(int Index) const { return ToneBox(txtTPL_TxFrequency_, Index); }

frmMain::ToneBoxes frmMain::MakeToneBoxes(QWidget* parent, const QString& name)
{
    ToneBoxes boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = std::make_unique<TextBox>(parent, QStringLiteral("%1(%2)").arg(name).arg(i));
    return boxes;
}

void frmMain::ShowDate()
{
    sbStatusBar.SetPanelText(2, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
}

// The identity column to the right of the tabs: a caption above each value.
void frmMain::LayOutIdentity()
{
    constexpr int Left = 12200;
    constexpr int Width = 2760; // room for the widest band text, "150.00000 ~ 174.00000 MHz"
    constexpr int CaptionHeight = 255;
    constexpr int ValueTop = 270;
    constexpr int Pitch = 720;

    struct Row {
        Label& caption;
        Control& value;
    };
    const Row rows[] = {
        {lblModel_Num, lblModel},  {lblFreqRange, lblfrequency_range}, {lblSerial, txtSerial},
        {Label18, lblCodeplug},    {lblFirmware, lblVersion},           {lblPassWord, txtPassword},
        {lblSuper, txtSuper},
    };
    int top = 120;
    for (const Row& row : rows) {
        row.caption.Move(Left, top, Width, CaptionHeight);
        row.value.Move(Left, top + ValueTop, Width, RowHeight);
        top += Pitch;
    }
    for (Label* value : {&lblModel, &lblfrequency_range, &lblCodeplug, &lblVersion})
        MakeValueLabel(*value);

    txtPassword.SetMaxLength(8);

    // Companions of the serial and password fields; they carry no text of their own.
    lblSerial_Num.Move(txtSerial.Left(), txtSerial.Top(), Width, RowHeight);
    Label10.Move(txtPassword.Left(), txtPassword.Top(), Width, RowHeight);
    lblSerial_Num.SetVisible(false);
    Label10.SetVisible(false);

    lblSuper.SetVisible(false);
    txtSuper.SetVisible(false);

    // In the tab order the column follows the pages (made before it): Tab walks the shown page,
    // then these fields, then the tab strip, which enters the page again; Shift+Tab walks the
    // same stops the other way.
    QWidget::setTabOrder(txtChannelInput.Widget(), txtSerial.Widget());
    QWidget::setTabOrder(txtSerial.Widget(), txtPassword.Widget());
    QWidget::setTabOrder(txtPassword.Widget(), txtSuper.Widget());
}

// Left column of tab 0: the scan frame and the time-out frame.
void frmMain::LayOutScanAndTot()
{
    fraScan.Move(120, 120, 4200, 2880);
    chkScanEnable.Move(FieldLabelLeft, 300, 3700, 300);
    PlaceField(lblScanSpeedTime, txtScanSpeedTime, udScanSpeedTime, 680);
    PlaceField(lblScanDelayTime, txtScanDelayTime, udScanDelayTime, 1080);
    chkPrioScanEnable.Move(FieldLabelLeft, 1560, 3700, 300);
    PlaceField(lblPrioScanChNo, txtPrioScanChNo, udPrioScanChNo, 1940);
    PlaceField(lblLookBackTime, txtLookBackTime, udLookBackTime, 2340);

    fraTot.Move(120, 3120, 4200, 1560);
    chkTotEnable.Move(FieldLabelLeft, 300, 3700, 300);
    PlaceField(lblTotTime, txtTotTime, udTotTime, 680);
    PlaceField(lblTotPenaltyTime, txtTotPenaltyTime, udTotPenaltyTime, 1080);

    SetUpNumericField(txtScanSpeedTime, udScanSpeedTime, QStringLiteral("100"), 3, 50, 500, 10, 250);
    SetUpNumericField(txtScanDelayTime, udScanDelayTime, QStringLiteral("4000"), 4, 500, 9500, 500, 500);
    SetUpNumericField(txtPrioScanChNo, udPrioScanChNo, QStringLiteral("1"), 0, 1, 16, 1, 1);
    SetUpNumericField(txtLookBackTime, udLookBackTime, QStringLiteral("4000"), 0, 250, 5000, 250, 250);
    SetUpNumericField(txtTotTime, udTotTime, QStringLiteral("180"), 0, 10, 600, 10, 180);
    SetUpNumericField(txtTotPenaltyTime, udTotPenaltyTime, QStringLiteral("5"), 0, 1, 10, 1, 5);
}

// The three plain option switches below the time-out frame, and the scan list in the middle
// column of tab 0.
void frmMain::LayOutScanListAndOptions()
{
    chkQuickKey.Move(240, 4860, 3900, 300);
    chkPowerSaveEnable.Move(240, 5220, 3900, 300);
    chkTalkbakScan.Move(240, 5580, 3900, 300);

    Frame1.Move(4440, 120, 3720, 5760);
    Label1.Move(180, 300, 960, 255);
    Label21.Move(2580, 300, 960, 255);
    LstChannel.Move(180, 600, 960, 4980);
    LstScan.Move(2580, 600, 960, 4980);
    // Wide enough for "<< Remove" whole.
    CmdAdd.Move(1200, 2460, 1320, 375);
    CmdRemove.Move(1200, 3000, 1320, 375);
    // Three-digit channel numbers sort in channel order.
    LstChannel.Inner()->setSortingEnabled(true);
    LstScan.Inner()->setSortingEnabled(true);

    for (Label* unused : {&Label11, &Label12, &Label13, &Label16, &Label30})
        unused->SetVisible(false);
    chkPOP.SetVisible(false);
}

// Right column of tab 0: the user-defined tones and the programmable buttons.
void frmMain::LayOutToneAndButtons()
{
    Frame2.Move(8280, 120, 3600, 1860);
    Label6.Move(1500, 300, 900, 255);
    Label7.Move(2520, 300, 900, 255);
    Label* rowLabels[] = {&lblTPL1, &lblTPL2, &lblTPL3};
    for (int i = 0; i < 3; ++i) {
        const int top = 600 + 400 * i;
        rowLabels[i]->Move(180, top, 1200, RowHeight);
        const auto setUp = [&](TextBox& box, int left) {
            box.Move(left, top, 900, RowHeight);
            box.SetMaxLength(5);
            box.SetAlignment(2);
            box.SetText(StartUpToneText(i));
        };
        setUp(txtTPL_RxFrequency(i), 1500);
        setUp(txtTPL_TxFrequency(i), 2520);
    }

    Frame3.Move(8280, 2100, 3600, 3780);
    struct Button {
        Label& caption;
        ComboBox& list;
    };
    const Button buttons[] = {{Label2, cmbButton_S1}, {Label3, cmbButton_L1}, {Label4, cmbButton_S2}, {Label5, cmbButton_L2}};
    int top = 300;
    for (const Button& button : buttons) {
        button.caption.Move(180, top, 3240, 255);
        button.list.Move(180, top + 270, 3240, RowHeight);
        top += 840;
    }
    // Until the first load the short-press lists offer the ten functions placed on the form;
    // the long-press lists are built by the short-press choice.
    const QStringList shortPress = {
        QStringLiteral("Hi/Low Power"),          QStringLiteral("Volume Set"), QStringLiteral("Monitor"),
        QStringLiteral("Sticky Monitor"),        QStringLiteral("Scan"),       QStringLiteral("Repeater / Talkaround"),
        QStringLiteral("PL/DPL"),                QStringLiteral("Unassigned"), QStringLiteral("Battery Save Mode"),
        QStringLiteral("Squelch"),
    };
    for (ComboBox* list : {&cmbButton_S1, &cmbButton_S2})
        for (const QString& entry : shortPress)
            list->AddItem(entry);
}

// Tab 1: the channel grid, a header row and sixteen channel rows, with its floating editor.
void frmMain::LayOutGrid()
{
    fgChannel.Move(120, 120, 11660, 5400);
    fgChannel.SetCols(14);
    fgChannel.SetRows(17);
    fgChannel.SetAppearance(1);
    txtChannelInput.SetVisible(false);
}

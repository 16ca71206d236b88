/*
 * Builds and runs the application frame: a main window whose central MDI area holds the editor
 * form, with File, Device, Comm Port and Help menus and a toolbar. Each menu item and toolbar
 * button is routed by a lambda to its handler. Toolbar keys reuse the menu handlers, and the
 * toolbar and the shown menu commands first commit any edit left open in the grid's floating
 * editor. Loading disables Save, Print Preview, Print, Default and Write, loads the editor form
 * and opens the Com port. Unloading waits out a transfer and lets the editor refuse, then closes
 * the other windows and ends the program.
 */
#include "mainwindow/mdi_form_main.h"

#include "channels/grid_editing.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/file_commands.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_state.h"
#include "mainwindow/other_forms.h"
#include "mainwindow/toolbar_icons.h"
#include "link/link_commands.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "report/report_commands.h"
#include "platform/runtime_error.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QToolBar>
#include <QUrl>

// Definitions of the frame flags declared in main_state.h; each starts false.
bool gExiting = false;
bool gAppClosing = false;
bool gToolbarDown = false;
bool gPrintInInches = false;

MDIFormMain::MDIFormMain() : SingleForm(new QMainWindow)
{
    window_ = static_cast<QMainWindow*>(Widget());
    window_->setObjectName(QStringLiteral("MDIFormMain"));
    SetCaption(AppTitle);
    // Parented to the main window, which also takes it as its central widget below.
    mdiArea_ = new QMdiArea(window_);
    // A frame fitted to a small screen shows scroll bars to reach the parts of the editor beyond it.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    window_->setCentralWidget(mdiArea_);

    QMenu* file = addMenu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuFileOpen = addItem(file, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open.."), QStringLiteral("Ctrl+O"));
    addSeparator(file, QStringLiteral("mnuFileBar0"));
    mnuFileSave = addItem(file, QStringLiteral("mnuFileSave"), QStringLiteral("&Save"), QStringLiteral("Ctrl+S"));
    addSeparator(file, QStringLiteral("mnuFileBar1"));
    mnuFilePrintPreview = addItem(file, QStringLiteral("mnuFilePrintPreview"), QStringLiteral("Print Pre&view"));
    mnuFilePrint = addItem(file, QStringLiteral("mnuFilePrint"), QStringLiteral("&Print.."), QStringLiteral("Ctrl+P"));
    addSeparator(file, QStringLiteral("mnuFileBar2"));
    mnuDefault = addItem(file, QStringLiteral("mnuDefault"), QStringLiteral("Default"));
    addSeparator(file, QStringLiteral("mnuFileBar3"));
    mnuFileExit = addItem(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"));

    QMenu* device = addMenu(QStringLiteral("mnuDevice"), QStringLiteral("&Device"));
    mnuRead = addItem(device, QStringLiteral("mnuRead"), QStringLiteral("&Read"), QStringLiteral("Ctrl+R"));
    mnuWrite = addItem(device, QStringLiteral("mnuWrite"), QStringLiteral("&Write"), QStringLiteral("Ctrl+W"));

    QMenu* port = addMenu(QStringLiteral("mnuPort"), QStringLiteral("&Comm Port"));
    // Handlers are indexed from 0 for Com1, so item n takes portClick[n - 1]; each lambda captures
    // its own member pointer by value.
    constexpr void (MDIFormMain::*portClick[])() = {
        &MDIFormMain::mnuPortCom1_Click, &MDIFormMain::mnuPortCom2_Click, &MDIFormMain::mnuPortCom3_Click,
        &MDIFormMain::mnuPortCom4_Click, &MDIFormMain::mnuPortCom5_Click, &MDIFormMain::mnuPortCom6_Click,
        &MDIFormMain::mnuPortCom7_Click, &MDIFormMain::mnuPortCom8_Click,
    };
    for (int n = 1; n <= 8; ++n) {
        // ports_ is indexed 1 to 8 and slot 0 stays null; for n = 3 the item is named mnuPortCom3,
        // captioned Com3 and calls mnuPortCom3_Click.
        ports_[n] = addItem(port, QStringLiteral("mnuPortCom%1").arg(n), QStringLiteral("Com%1").arg(n));
        // Com1 starts as the only checked port.
        ports_[n]->SetChecked(n == 1);
        ports_[n]->Click = [this, click = portClick[n - 1]] { (this->*click)(); };
    }

    QMenu* help = addMenu(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    mnuContents = addItem(help, QStringLiteral("mnuContents"), QStringLiteral("&Help Topics"));
    addSeparator(help, QStringLiteral("mnuHelpBar2"));
    mnuHelpAbout = addItem(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About Ostrelo CPS..."));

    mnuFileOpen->Click = [this] { mnuFileOpen_Click(); };
    mnuFileSave->Click = [this] { mnuFileSave_Click(); };
    mnuFilePrintPreview->Click = [this] { mnuFilePrintPreview_Click(); };
    mnuFilePrint->Click = [this] { mnuFilePrint_Click(); };
    mnuDefault->Click = [this] { mnuDefault_Click(); };
    mnuFileExit->Click = [this] { mnuFileExit_Click(); };
    mnuRead->Click = [this] { mnuRead_Click(); };
    mnuWrite->Click = [this] { mnuWrite_Click(); };
    mnuContents->Click = [this] { mnuContents_Click(); };
    mnuHelpAbout->Click = [this] { mnuHelpAbout_Click(); };

    auto* bar = window_->addToolBar(QStringLiteral("tbToolBar"));
    bar->setObjectName(QStringLiteral("tbToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Each button shows the image-list picture its key names (Print Preview shows "Preview").
    tbToolBar = std::make_unique<Toolbar>(
        bar, QList<ToolbarButtonSpec>{
                 {QStringLiteral("Open"), QStringLiteral("Open"), ToolbarIcon(QStringLiteral("Open"))},
                 {QStringLiteral("Save"), QStringLiteral("Save"), ToolbarIcon(QStringLiteral("Save"))},
                 {QStringLiteral("Read"), QStringLiteral("Read"), ToolbarIcon(QStringLiteral("Read"))},
                 {QStringLiteral("Write"), QStringLiteral("Write"), ToolbarIcon(QStringLiteral("Write"))},
                 {},
                 {QStringLiteral("Print Preview"), QStringLiteral("Print Preview"), ToolbarIcon(QStringLiteral("Preview"))},
                 {QStringLiteral("Print"), QStringLiteral("Print"), ToolbarIcon(QStringLiteral("Print"))},
                 {QStringLiteral("Help"), QStringLiteral("Help"), ToolbarIcon(QStringLiteral("Help"))},
             });
    tbToolBar->ButtonClick = [this](const QString& key) { tbToolBar_ButtonClick(key); };
    tbToolBar->MouseDown = [this](int b, int s, double x, double y) { tbToolBar_MouseDown(b, s, x, y); };
    tbToolBar->MouseMove = [this](int b, int s, double x, double y) { tbToolBar_MouseMove(b, s, x, y); };
    tbToolBar->MouseUp = [this](int b, int s, double x, double y) { tbToolBar_MouseUp(b, s, x, y); };
}

MenuItem* MDIFormMain::addItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut)
{
    QAction* action = menu->addAction(caption);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    return new MenuItem(action, name);
}

// A top-level menu and its separators carry their names too, so they can be found like any item.
QMenu* MDIFormMain::addMenu(const QString& name, const QString& caption)
{
    QMenu* menu = window_->menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

void MDIFormMain::addSeparator(QMenu* menu, const QString& name) { menu->addSeparator()->setObjectName(name); }

MenuItem& MDIFormMain::mnuPortCom(int n) const
{
    // Slot 0 of ports_ is null, so 0 and anything past 8 raise ErrSubscriptOutOfRange instead of
    // being dereferenced.
    if (n < 1 || n > 8)
        throw RuntimeError(ErrSubscriptOutOfRange);
    return *ports_[n];
}

void MDIFormMain::Form_Load() { MDIForm_Load(); }

void MDIFormMain::MDIForm_Load()
{
    // Clears the flag that ends a transfer's waits, so the load starts with no close pending.
    gAppClosing = false;
    Move(0, 0, 15247, 9370);
    mnuFileSave->SetEnabled(false);
    mnuFilePrintPreview->SetEnabled(false);
    mnuFilePrint->SetEnabled(false);
    mnuDefault->SetEnabled(false);
    mnuWrite->SetEnabled(false);
    // Counting buttons from 1 with the empty spec taking slot 5, these are Save, Write, Print
    // Preview and Print, the same commands as the menu items disabled above.
    for (int button : {2, 4, 6, 7})
        tbToolBar->SetButtonEnabled(button, false);
    RecallFileFolder(dlgCommonDialog);
    // The editor form's first touch loads it: its whole start-up runs inside this step.
    LockEditor();
    OpenComPort();
}

// The frame's unload: the editor form goes first and may refuse (its save prompt); only then
// does the frame's own handler run.
void MDIFormMain::Form_Unload(int& Cancel)
{
    // While a transfer runs the close is put off: Cancel = 1 keeps the frame and nothing is
    // unloaded yet.
    if (PutOffCloseUntilTransferEnds()) {
        Cancel = 1;
        return;
    }
    // An editor already unloading is not asked again, since its own close is what takes the frame
    // down; an editor whose Unload returns false cancels the frame's close too.
    if (frmMain* editor = frmMain::Loaded(); editor && !editor->Unloading() && !editor->Unload()) {
        Cancel = 1;
        return;
    }
    MDIForm_Unload(Cancel);
}

// The other windows close with the frame; the frame itself never refuses.
void MDIFormMain::MDIForm_Unload(int&)
{
    // Set first, so a transfer still waiting ends before the other windows unload.
    gAppClosing = true;
    UnloadPreviewForm();
    UnloadProgramForm();
    UnloadAboutForm();
    UnloadProtectionPrompt();
    App::EndProgram();
}

void MDIFormMain::CommitPendingEdit(bool clearSkipLeaveCell)
{
    frmMain& editor = frmMain::Get();
    // An open cell editor is committed by sending it the Return key, as pressing Enter in it
    // would.
    if (editor.txtChannelInput.Visible())
        ResumeNext([&] { CellEditorKeyDown(editor.fgChannel, editor.txtChannelInput, vbKeyReturn, 0); });
    else if (clearSkipLeaveCell)
        gSkipLeaveCell = 0;
}

void MDIFormMain::tbToolBar_ButtonClick(const QString& key)
{
    // Passes false, so the skip flag is kept; keys must match the specs' keys exactly, and any
    // other key does nothing.
    CommitPendingEdit(false);
    if (key == QLatin1String("Open"))
        mnuFileOpen_Click();
    else if (key == QLatin1String("Save"))
        mnuFileSave_Click();
    else if (key == QLatin1String("Read"))
        StartRead();
    else if (key == QLatin1String("Write"))
        StartWrite();
    else if (key == QLatin1String("Print Preview"))
        mnuFilePrintPreview_Click();
    else if (key == QLatin1String("Print"))
        mnuFilePrint_Click();
    else if (key == QLatin1String("Help"))
        mnuContents_Click();
}

void MDIFormMain::tbToolBar_MouseDown(int Button, int, double, double)
{
    // Only the left button sets the flag, while any button's release clears it in
    // tbToolBar_MouseUp.
    if (Button == vbLeftButton)
        gToolbarDown = true;
}

void MDIFormMain::tbToolBar_MouseMove(int, int, double, double)
{
    frmMain::Get().sbStatusBar.SetPanelText(1, QStringLiteral("Status"));
}

void MDIFormMain::tbToolBar_MouseUp(int, int, double, double) { gToolbarDown = false; }

void MDIFormMain::mnuFilePrintPreview_Click()
{
    CommitPendingEdit(true);
    // Clears any earlier preview cancel and turns on the inch layout, which stays on for every
    // later print in this run.
    gCancelPreview = false;
    gPrintInInches = true;
    PreviewReport();
}

void MDIFormMain::mnuFilePrint_Click()
{
    CommitPendingEdit(true);
    // Printing is skipped while gToolbarDown is set, that is between a left press on the toolbar
    // and its release.
    if (!gToolbarDown)
        PrintReport();
}

void MDIFormMain::mnuContents_Click()
{
    CommitPendingEdit(true);
    // The program's own help opens at its first page with the desktop's handler.
    const QString help = App::ShippedFile(QStringLiteral("Help/index.html"));
    // A missing file and a file no desktop handler opens get separate messages; neither stops the
    // program.
    if (!QFileInfo(help).isFile())
        MsgBox(QStringLiteral("The help file '") + help + QStringLiteral("' cannot be found."), vbExclamation, AppTitle);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
        MsgBox(QStringLiteral("No program on this computer can open the help file '") + help + QStringLiteral("'."),
               vbExclamation, AppTitle);
}

void MDIFormMain::mnuHelpAbout_Click()
{
    CommitPendingEdit(true);
    // The frame takes no input while the About form shows.
    SetEnabled(false);
    ShowAboutForm();
}

void MDIFormMain::mnuFileExit_Click()
{
    // Raised before the tone option and program forms unload and before the frame's unload runs,
    // so checks made during them see an exit under way.
    gExiting = true;
    UnloadToneOptionForm();
    UnloadProgramForm();
    // A refused exit leaves the program as it was: the editor's own close box must again take the
    // frame down with it, not leave a frame without its editor.
    if (!Unload())
        gExiting = false;
}

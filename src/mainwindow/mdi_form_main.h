#pragma once
// The application frame: menus, toolbar and the area that holds the editor form.
#include "platform/common_dialog.h"
#include "platform/form.h"
#include "platform/menu.h"
#include "platform/toolbar.h"

#include <array>
#include <memory>
#include <vector>

class QMainWindow;
class QMdiArea;

class MDIFormMain : public SingleForm<MDIFormMain> {
    Q_OBJECT
    friend class SingleForm<MDIFormMain>;

public:
    QMdiArea* MdiArea() const { return mdiArea_; }

    MenuItem* mnuFileOpen = nullptr;
    MenuItem* mnuFileSave = nullptr;
    MenuItem* mnuFilePrintPreview = nullptr;
    MenuItem* mnuFilePrint = nullptr;
    MenuItem* mnuDefault = nullptr;
    MenuItem* mnuFileExit = nullptr;
    MenuItem* mnuRead = nullptr;
    MenuItem* mnuWrite = nullptr;
    MenuItem* mnuContents = nullptr;
    MenuItem* mnuHelpAbout = nullptr;
    // Com1 to Com8, indexes 1 to 8.
    MenuItem& mnuPortCom(int n) const;
    std::unique_ptr<Toolbar> tbToolBar;
    CommonDialog dlgCommonDialog;
    CommonDialog dlgPrinter;

    // The platform's load and unload run the frame's own handlers.
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void MDIForm_Load();
    void MDIForm_Unload(int& Cancel);

    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFilePrintPreview_Click();
    void mnuFilePrint_Click();
    void mnuDefault_Click();
    void mnuFileExit_Click();
    void mnuRead_Click();
    void mnuWrite_Click();
    void mnuPortCom1_Click();
    void mnuPortCom2_Click();
    void mnuPortCom3_Click();
    void mnuPortCom4_Click();
    void mnuPortCom5_Click();
    void mnuPortCom6_Click();
    void mnuPortCom7_Click();
    void mnuPortCom8_Click();
    // What each Com item does: check item n alone and reopen the port.
    void mnuPortCom_Click(int n);
    void mnuContents_Click();
    void mnuHelpAbout_Click();
    void tbToolBar_ButtonClick(const QString& key);
    void tbToolBar_MouseDown(int Button, int Shift, double X, double Y);
    void tbToolBar_MouseMove(int Button, int Shift, double X, double Y);
    void tbToolBar_MouseUp(int Button, int Shift, double X, double Y);

    // The .cpg file reader and writer of the frame.
    void CopyToBox(const QString& OpenFile);
    void CopyToFile(const QString& SaveFile);

private:
    MDIFormMain();
    MenuItem* addItem(class QMenu* menu, const QString& name, const QString& caption, const QString& shortcut = {});
    class QMenu* addMenu(const QString& name, const QString& caption);
    void addSeparator(class QMenu* menu, const QString& name);
public:
    // Commits an edit still open in the grid's floating editor before a command runs; with no edit
    // open, the menu commands also clear the grid's skip flag.
    void CommitPendingEdit(bool clearSkipLeaveCell);

private:

    QMainWindow* window_;
    QMdiArea* mdiArea_;
    std::array<MenuItem*, 9> ports_{};
};

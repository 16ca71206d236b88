#pragma once
// The preview window: shows the engine's page images one at a time, at full size with scroll
// bars and mouse dragging, or shrunk to fit ("Fit"). Print closes it and prints the report on the
// printer; Exit closes it. Its Picture1 is the engine's canvas while a document is built. When it
// unloads it deletes the page images and their folder.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/scroll_bar.h"
#include "print/canvas_surface.h"

#include <QImage>
#include <QPointer>
#include <memory>

class QEventLoop;
class QTemporaryDir;

// A picture box that shows a CanvasSurface (Picture1) or a plain image (picFullPage).
class CanvasBox : public Control {
    Q_OBJECT
public:
    explicit CanvasBox(QWidget* parent, const QString& name);
    CanvasSurface& Surface() { return surface_; }
    // The canvas's size in twips follows the control's.
    void SetCanvasSize(int widthTwips, int heightTwips);
    // picFullPage: the image shown (drawn where the surface's Image would be).
    const QImage& Shown() { return surface_.Image(); }

private:
    CanvasSurface surface_;
};

class frmMultiPgPreview : public SingleForm<frmMultiPgPreview> {
    Q_OBJECT
    friend class SingleForm<frmMultiPgPreview>;

public:
    // Number of the last page image (page count less one), set by the engine.
    int PageNumber = 0;
    // Number of the page image shown.
    int CurrentPage = 0;
    // The page images' folder with a trailing "/", set by the engine.
    QString TempPath;
    // Whether the platform's stretching transfer draws the whole-page view (always here).
    bool IsWinNT = true;
    int DragStartX = 0;
    int DragStartY = 0;

    PictureBox Picture2;
    CommandButton cmd_print;
    CommandButton cmd_quit;
    CheckBox cmdFullPage;
    PictureBox imgFit0;
    PictureBox imgFit1;
    PictureBox& imgFit(int index);
    // Which imgFit picture the Fit toggle shows (0 or 1).
    int FitPicture() const { return fitPicture_; }
    CanvasBox Picture1;
    CanvasBox picFullPage;
    ScrollBar VScroll1;
    PictureBox picHScroll;
    ScrollBar HScroll1;
    PictureBox picPrintPic;
    PictureBox Picture3;

    // Runs as the window is created, before Form_Load; it has no work of its own.
    void Form_Initialize();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void cmd_print_Click();
    void cmd_quit_Click();
    void cmdFullPage_Click();
    void cmdFullPage_KeyPress(int& KeyAscii);
    void HScroll1_Change();
    void VScroll1_Change();
    void HScroll1_KeyUp(int& KeyCode, int Shift);
    void VScroll1_KeyUp(int& KeyCode, int Shift);
    void Picture1_KeyUp(int& KeyCode, int Shift);
    void picFullPage_KeyUp(int& KeyCode, int Shift);
    void Picture1_MouseDown(int Button, int Shift, double X, double Y);
    void Picture1_MouseMove(int Button, int Shift, double X, double Y);
    void Picture1_MouseUp(int Button, int Shift, double X, double Y);

    // Shows page n's image in Picture1 (a missing image leaves the view as it was).
    void LoadPage(int page);
    // Shown as a true modal window: the owner (when given) is disabled until the window closes,
    // and the call returns when it has closed.
    void ShowModal(Form* owner);
    // The document's private page folder: the window removes it when it unloads.
    void AdoptPageFolder(std::shared_ptr<QTemporaryDir> folder);

    // The area right of the button panel that holds the page (Picture1's container).
    QWidget* PageArea() const { return pageArea_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmMultiPgPreview();
    void PageKeys(int KeyCode, int Shift);
    void SetScrollBars();
    void Resized();
    void PrintCurrentPage(CanvasBox& picture, bool fit, bool keepRatio);
    bool IsNumericKey(const QString& text, int& KeyCode, bool allowDot, bool allowMinus) const;
    void layoutPageArea();
    bool hScrollShown() const;
    void setFitPicture(int index);
    QWidget* pageArea_ = nullptr;
    // Ends the modal time: the loop stops and the owner is usable and active again.
    void EndModal();
    QEventLoop* modalLoop_ = nullptr;
    QPointer<Form> modalOwner_; // the owner disabled while the preview is up, until it unloads
    std::shared_ptr<QTemporaryDir> pageFolder_;
    int fitPicture_ = 0;
    bool dragging_ = false;
    bool activated_ = false; // the window has been activated once
};

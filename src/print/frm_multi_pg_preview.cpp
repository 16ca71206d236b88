/*
 * Shows report pages, which are stored as PPview<n>.bmp files under TempPath, one at a time in
 * Picture1. Picture1 is a CanvasBox whose CanvasWidget paints its CanvasSurface's image. The page
 * is scrolled with VScroll1 and HScroll1 (which sits in picHScroll), by dragging, or by keys
 * routed to PageKeys. The Fit toggle paints a scaled copy of the page into picFullPage and swaps
 * the two views. ShowModal disables the owner and runs a nested event loop, and Form_Unload
 * deletes the page files and ends that loop through EndModal. PrintCurrentPage paints one canvas
 * image onto the printer and ends the document.
 */
#include "print/frm_multi_pg_preview.h"

#include "mainwindow/other_forms.h"
#include "platform/runtime_error.h"
#include "platform/text_rules.h"
#include "platform/window_owner.h"
#include "print/cls_multi_pg_preview.h"
#include "print/fit_pictures.h"
#include "print/print_state.h"
#include "print/printer_surface.h"
#include "report/report_commands.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <utility>

namespace {
// Both constants are in twips; layoutPageArea converts them to pixels only for pageArea_, which is
// a plain QWidget rather than a control.
constexpr int PanelWidth = 1215;     // the button panel at the left edge, twips
constexpr int BarThickness = 255;    // scroll bars, twips

// The widget of a picture box that shows its surface's persistent image.
class CanvasWidget : public QWidget {
public:
    // StrongFocus lets the box take focus by click and by Tab, as Picture1.SetFocus and
    // picFullPage.SetFocus expect.
    explicit CanvasWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    // Set by the CanvasBox constructor; while it is null, paintEvent draws nothing.
    CanvasSurface* surface = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!surface)
            return;
        QPainter painter(this);
        // Draws the image unscaled at the widget's top left, so a widget smaller than the image
        // clips it.
        painter.drawImage(0, 0, surface->Image());
    }
};
} // namespace

// The widget gets a pointer to surface_, and each Changed notification from the surface schedules
// a repaint, so drawing done through Surface() shows on the next paint.
CanvasBox::CanvasBox(QWidget* parent, const QString& name) : Control(new CanvasWidget(parent)), surface_(name)
{
    SetName(name);
    static_cast<CanvasWidget*>(Widget())->surface = &surface_;
    surface_.Changed = [this] { Widget()->update(); };
}

// The surface and the control get the same size in twips, so the image fills the widget exactly;
// Left and Top are kept.
void CanvasBox::SetCanvasSize(int widthTwips, int heightTwips)
{
    surface_.SetSize(widthTwips, heightTwips);
    Move(Left(), Top(), widthTwips, heightTwips);
}

// picFullPage is created in Picture1's parent widget, so Picture1 must already be built when it
// is; both views then overlap in the page area, and only one is visible at a time.
frmMultiPgPreview::frmMultiPgPreview()
    : SingleForm(NewDialogWindow(false)), // it scrolls its page with bars of its own
      Picture2(Body(), QStringLiteral("Picture2")),
      cmd_print(Picture2.Body(), QStringLiteral("cmd_print"), QStringLiteral("Print")),
      cmd_quit(Picture2.Body(), QStringLiteral("cmd_quit"), QStringLiteral("Exit")),
      cmdFullPage(Picture2.Body(), QStringLiteral("cmdFullPage"), QStringLiteral("Fit"), vbButtonGraphical),
      imgFit0(Picture2.Body(), QStringLiteral("imgFit(0)")),
      imgFit1(Picture2.Body(), QStringLiteral("imgFit(1)")),
      Picture1(new QWidget(Body()), QStringLiteral("Picture1")),
      picFullPage(Picture1.Widget()->parentWidget(), QStringLiteral("picFullPage")),
      VScroll1(Body(), Qt::Vertical, QStringLiteral("VScroll1")),
      picHScroll(Body(), QStringLiteral("picHScroll")),
      HScroll1(picHScroll.Body(), Qt::Horizontal, QStringLiteral("HScroll1")),
      picPrintPic(Body(), QStringLiteral("picPrintPic")),
      Picture3(Body(), QStringLiteral("Picture3"))
{
    Widget()->setObjectName(QStringLiteral("frmMultiPgPreview"));
    // Picture1 and picFullPage live in the page area right of the button panel.
    pageArea_ = Picture1.Widget()->parentWidget();
    pageArea_->setObjectName(QStringLiteral("pageArea"));
    SetCaption(QStringLiteral("Print Preview"));
    cmd_print.SetToolTipText(QStringLiteral("Print Options"));
    cmd_quit.SetToolTipText(QStringLiteral("Close"));
    cmdFullPage.SetToolTipText(QStringLiteral("Fit Page"));
    // The two imgFit boxes stay hidden and serve only as picture sources for cmdFullPage through
    // setFitPicture.
    imgFit0.SetPicture(FitTogglePicture(0));
    imgFit1.SetPicture(FitTogglePicture(1));
    imgFit0.SetVisible(false);
    imgFit1.SetVisible(false);
    setFitPicture(0);
    // The bar's container is painted whole: the part beyond the bar's end hides the page.
    picHScroll.SetBackColor(vbButtonFace);
    picFullPage.SetVisible(false);
    picPrintPic.SetVisible(false);
    Picture3.SetVisible(false);
    // Twips inside Picture2, with the three buttons stacked down the panel.
    cmd_print.Move(60, 120, 1080, 420);
    cmd_quit.Move(60, 600, 1080, 420);
    cmdFullPage.Move(60, 1080, 1080, 720);

    cmd_print.Click = [this] { cmd_print_Click(); };
    cmd_quit.Click = [this] { cmd_quit_Click(); };
    cmdFullPage.Click = [this] { cmdFullPage_Click(); };
    cmdFullPage.KeyPress = [this](int& KeyAscii) { cmdFullPage_KeyPress(KeyAscii); };
    HScroll1.Change = [this] { HScroll1_Change(); };
    VScroll1.Change = [this] { VScroll1_Change(); };
    HScroll1.KeyUp = [this](int& KeyCode, int Shift) { HScroll1_KeyUp(KeyCode, Shift); };
    VScroll1.KeyUp = [this](int& KeyCode, int Shift) { VScroll1_KeyUp(KeyCode, Shift); };
    Picture1.KeyUp = [this](int& KeyCode, int Shift) { Picture1_KeyUp(KeyCode, Shift); };
    picFullPage.KeyUp = [this](int& KeyCode, int Shift) { picFullPage_KeyUp(KeyCode, Shift); };
    Picture1.MouseDown = [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); };
    Picture1.MouseMove = [this](int b, int s, double x, double y) { Picture1_MouseMove(b, s, x, y); };
    Picture1.MouseUp = [this](int b, int s, double x, double y) { Picture1_MouseUp(b, s, x, y); };
    // Catches the window's own Resize events; see eventFilter.
    Widget()->installEventFilter(this);
    Form_Initialize();
}

void frmMultiPgPreview::Form_Initialize() {}

// The index must be 0 or 1, because imgFit throws for anything else before fitPicture_ is used.
void frmMultiPgPreview::setFitPicture(int index)
{
    fitPicture_ = index;
    cmdFullPage.SetPicture(imgFit(index).Picture());
}

PictureBox& frmMultiPgPreview::imgFit(int index)
{
    if (index == 0)
        return imgFit0;
    if (index == 1)
        return imgFit1;
    throw RuntimeError(ErrSubscriptOutOfRange);
}

bool frmMultiPgPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The layout is redone on every resize, even before the window shows; Resized, which moves the
    // bar and the page, runs only while the window is visible.
    if (watched == Widget() && event->type() == QEvent::Resize) {
        layoutPageArea();
        if (Widget()->isVisible())
            ResumeNext([&] { Resized(); });
    }
    return SingleForm::eventFilter(watched, event);
}

// The user resized or maximised the window: the bars and the page are laid out for the new size
// as the first showing laid them out, and the whole-page view is fitted to it.
void frmMultiPgPreview::Resized()
{
    // The bar is 500 twips shorter than the free width, with the width floored at 0.
    HScroll1.Move(0, 0, std::max(0, Width() - Picture2.Width() - 500), BarThickness);
    SetScrollBars();
    const int free = Width() - Picture2.Width();
    // A page narrower than the free area is centred in it; a wider one stands where its bar holds it.
    const int left = free > Picture1.Width() ? (free - Picture1.Width()) / 2 : hScrollShown() ? -HScroll1.Value() : 0;
    const int top = VScroll1.Visible() ? -VScroll1.Value() : 0;
    Picture1.Move(left, top);
}

// The panel fills the left edge; the page area, the vertical bar and the horizontal bar's
// container share the rest of the window.
void frmMultiPgPreview::layoutPageArea()
{
    const int w = Width(), h = Height();
    Picture2.Move(0, 0, PanelWidth, h);
    // pageArea_ is a QWidget and is placed in pixels, its width floored at 0 when the window is
    // narrower than the panel.
    pageArea_->setGeometry(TwipsToPixels(PanelWidth), 0, std::max(0, TwipsToPixels(w - PanelWidth)), TwipsToPixels(h));
    VScroll1.Move(w - BarThickness, 0, BarThickness, std::max(0, h - BarThickness));
    picHScroll.Move(PanelWidth, h - BarThickness, std::max(0, w - PanelWidth), BarThickness);
    // The page area spans the full height and overlaps both bars, so the bars are raised to stay
    // on top of it.
    VScroll1.Widget()->raise();
    picHScroll.Widget()->raise();
}

void frmMultiPgPreview::Form_Load()
{
    // No version query here: the whole-page view always takes the stretching transfer.
    IsWinNT = true;
    // The whole screen, as far as the desktop leaves it free: the window and its frame fit there.
    Widget()->winId(); // a created window is placed by its client area
    Widget()->setGeometry(AvailableClientArea(Widget()));
    // Lays out for the new geometry here rather than waiting for the Resize event the filter
    // handles.
    layoutPageArea();
    Picture1.Move(0, 0);
    HScroll1.Move(0, 0, Width() - Picture2.Width() - 500, BarThickness);
}

void frmMultiPgPreview::Form_Activate()
{
    // Removes one level of the application override cursor and the window's own cursor, such as
    // the SizeAll cursor a drag sets.
    QApplication::restoreOverrideCursor();
    Widget()->unsetCursor();
    SetScrollBars();
    // The page starts at the top when the window first shows; coming back from another window
    // leaves it where the vertical bar holds it.
    if (Width() - Picture2.Width() > Picture1.Width())
        Picture1.Move((Width() - Picture2.Width() - Picture1.Width()) / 2, activated_ ? Picture1.Top() : 0);
    activated_ = true;
    // Resyncs the toggle's picture with its check state on every activation.
    setFitPicture(cmdFullPage.Value() == 1 ? 1 : 0);
    Picture1.SetFocus();
}

void frmMultiPgPreview::SetScrollBars()
{
    // The horizontal bar shows when the page is wider than the free area, and the vertical bar
    // when the page is at least as tall as the window. An open whole-page view is refitted,
    // because its size depends on picHScroll's visibility.
    picHScroll.SetVisible(Width() - Picture2.Width() < Picture1.Width());
    VScroll1.SetVisible(Picture1.Height() >= Height());
    if (picFullPage.Visible())
        cmdFullPage_Click();
}

void frmMultiPgPreview::LoadPage(int page)
{
    // TempPath is joined to the name directly, so it must end with a separator; page 3 reads
    // "PPview3.bmp". A missing or unreadable file gives a null image.
    const QImage image(TempPath + QStringLiteral("PPview") + QString::number(page) + QStringLiteral(".bmp"));
    if (image.isNull())
        throw RuntimeError(ErrFileNotFound);
    Picture1.Surface().SetPicture(image);
}

// The horizontal bar shows only while its container does.
bool frmMultiPgPreview::hScrollShown() const { return HScroll1.Visible() && picHScroll.Visible(); }

void frmMultiPgPreview::HScroll1_Change()
{
    // The page moves opposite to the bar: a value of 600 sets Left to -600.
    Picture1.SetLeft(-HScroll1.Value());
    ResumeNext([&] { Picture1.SetFocus(); });
}

void frmMultiPgPreview::VScroll1_Change()
{
    Picture1.SetTop(-VScroll1.Value());
    ResumeNext([&] { Picture1.SetFocus(); });
}

void frmMultiPgPreview::PageKeys(int KeyCode, int)
{
    // Sets the page, loads it, returns both bars to 0 and then recomputes which bars show, each
    // step in its own ResumeNext call.
    auto showPage = [&](int page) {
        ResumeNext([&] { CurrentPage = page; });
        ResumeNext([&] { LoadPage(CurrentPage); });
        ResumeNext([&] { HScroll1.SetValue(0); });
        ResumeNext([&] { VScroll1.SetValue(0); });
        ResumeNext([&] { SetScrollBars(); });
    };
    switch (KeyCode) {
    // End shows page PageNumber and Home shows page 0. Left and Right act only while the
    // horizontal bar shows, while Up and Down always step VScroll1.
    case vbKeyEnd: showPage(PageNumber); break;
    case vbKeyHome: showPage(0); break;
    case vbKeyLeft:
        if (hScrollShown())
            ResumeNext([&] { HScroll1.SetValue(HScroll1.Value() - HScroll1.SmallChange()); });
        break;
    case vbKeyUp: ResumeNext([&] { VScroll1.SetValue(VScroll1.Value() - VScroll1.SmallChange()); }); break;
    case vbKeyRight:
        if (hScrollShown())
            ResumeNext([&] { HScroll1.SetValue(HScroll1.Value() + HScroll1.SmallChange()); });
        break;
    case vbKeyDown: ResumeNext([&] { VScroll1.SetValue(VScroll1.Value() + VScroll1.SmallChange()); }); break;
    default: break;
    }
}

void frmMultiPgPreview::Picture1_KeyUp(int& KeyCode, int Shift) { PageKeys(KeyCode, Shift); }
void frmMultiPgPreview::picFullPage_KeyUp(int& KeyCode, int Shift) { PageKeys(KeyCode, Shift); }

// On the horizontal bar, Left and Right are left to the bar itself, and Up and Down are passed to
// the vertical bar.
void frmMultiPgPreview::HScroll1_KeyUp(int& KeyCode, int Shift)
{
    if (KeyCode == vbKeyEnd || KeyCode == vbKeyHome)
        PageKeys(KeyCode, Shift);
    else if (KeyCode == vbKeyUp)
        ResumeNext([&] { VScroll1.SetValue(VScroll1.Value() - VScroll1.SmallChange()); });
    else if (KeyCode == vbKeyDown)
        ResumeNext([&] { VScroll1.SetValue(VScroll1.Value() + VScroll1.SmallChange()); });
}

// On the vertical bar, Up and Down are left to the bar itself; PageUp/Left and PageDown/Right step
// the horizontal bar.
void frmMultiPgPreview::VScroll1_KeyUp(int& KeyCode, int Shift)
{
    if (KeyCode == vbKeyEnd || KeyCode == vbKeyHome) {
        PageKeys(KeyCode, Shift);
    } else if (KeyCode == vbKeyPageUp || KeyCode == vbKeyLeft) {
        if (hScrollShown())
            ResumeNext([&] { HScroll1.SetValue(HScroll1.Value() - HScroll1.SmallChange()); });
    } else if (KeyCode == vbKeyPageDown || KeyCode == vbKeyRight) {
        if (hScrollShown())
            ResumeNext([&] { HScroll1.SetValue(HScroll1.Value() + HScroll1.SmallChange()); });
    }
}

// Only a plain left-button press starts a drag; X and Y are in Picture1's coordinates, rounded to
// whole twips.
void frmMultiPgPreview::Picture1_MouseDown(int Button, int Shift, double X, double Y)
{
    if (Button != vbLeftButton || Shift != 0)
        return;
    DragStartX = int(std::nearbyint(X));
    DragStartY = int(std::nearbyint(Y));
    dragging_ = true;
    Widget()->setCursor(Qt::SizeAllCursor);
}

void frmMultiPgPreview::Picture1_MouseMove(int Button, int Shift, double X, double Y)
{
    if (Button != vbLeftButton || Shift != 0 || !dragging_)
        return;
    // The page follows the pointer's offset from the press point. Example: top -1000, press at Y
    // 3000, now Y 3200 gives vertical -(-1000 + 200) = 800, so the top becomes -800. The result is
    // clamped to the bar's range, and an axis without a bar stays put.
    int vertical = -(Picture1.Top() + (int(std::nearbyint(Y)) - DragStartY));
    if (VScroll1.Visible())
        vertical = std::clamp(vertical, VScroll1.Min(), VScroll1.Max());
    else
        vertical = -Picture1.Top();
    int horizontal = -(Picture1.Left() + (int(std::nearbyint(X)) - DragStartX));
    if (hScrollShown())
        horizontal = std::clamp(horizontal, HScroll1.Min(), HScroll1.Max());
    else
        horizontal = -Picture1.Left();
    Picture1.Move(-horizontal, -vertical);
}

void frmMultiPgPreview::Picture1_MouseUp(int Button, int Shift, double, double)
{
    if (Button != vbLeftButton || Shift != 0)
        return;
    dragging_ = false;
    // The bars take the final offset, and their Change handlers then set the same Left and Top
    // again.
    if (VScroll1.Visible())
        ResumeNext([&] { VScroll1.SetValue(-Picture1.Top()); });
    if (hScrollShown())
        ResumeNext([&] { HScroll1.SetValue(-Picture1.Left()); });
    Widget()->unsetCursor();
}

// Value 1 builds the fitted view. processEvents lets the wait cursor show before the painting
// starts.
void frmMultiPgPreview::cmdFullPage_Click()
{
    if (cmdFullPage.Value() == 1) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents();
        setFitPicture(1);
        picFullPage.Surface().SetPicture(QImage());
        const int free = Width() - Picture2.Width();
        // Without a horizontal bar, the view is the window height less 100 twips high and 0.773
        // times that wide, centred in the free area; Height 11000 gives 10900 x 8426. With the
        // bar, the width comes from the free width instead.
        if (!picHScroll.Visible()) {
            const int height = Height() - 100;
            const int width = int(std::lround(height * 0.773));
            picFullPage.SetCanvasSize(width, height);
            picFullPage.Move((free - width) / 2, 0);
        } else {
            const int width = free - 100;
            const int height = int(std::lround(width * 0.773));
            picFullPage.SetCanvasSize(width, height);
            picFullPage.Move(50, 50);
        }
        // The page is fitted into the view keeping its proportions.
        CanvasSurface& view = picFullPage.Surface();
        // Example: ratio 1.3 and a 1000 x 1200 view give h/w = 1.2 ≤ 1.3, so w = 923.08 and left =
        // 38.46. Both are truncated to whole units before painting.
        const double ratio = Picture1.Surface().ScaleHeight() / Picture1.Surface().ScaleWidth();
        double w = view.ScaleWidth(), h = view.ScaleHeight(), left, top;
        if (h / w <= ratio) {
            w = h / ratio;
            left = (view.ScaleWidth() - w) / 2;
            top = view.ScaleTop();
        } else {
            h = w * ratio;
            left = view.ScaleLeft();
            top = (view.ScaleHeight() - h) / 2;
        }
        view.PaintPicture(Picture1.Surface().Image(), std::trunc(left), std::trunc(top), std::trunc(w), std::trunc(h));
        // Focus moves to picFullPage, so its KeyUp still pages through the document.
        Picture1.SetVisible(false);
        picFullPage.SetVisible(true);
        picFullPage.SetFocus();
        QApplication::restoreOverrideCursor();
    } else {
        Picture1.SetVisible(true);
        Picture1.SetFocus();
        picFullPage.SetVisible(false);
        setFitPicture(0);
    }
}

void frmMultiPgPreview::cmdFullPage_KeyPress(int& KeyAscii)
{
    // The key toggles the view here; the check box must not toggle it a second time.
    KeyAscii = 0;
    // Each key press flips the check state and applies it at once.
    cmdFullPage.SetValue(cmdFullPage.Value() == 0 ? 1 : 0);
    cmdFullPage_Click();
    cmdFullPage.SetFocus();
}

void frmMultiPgPreview::cmd_print_Click()
{
    Unload();
    PrintReport();
}

void frmMultiPgPreview::cmd_quit_Click()
{
    // Exiting clears the report's send-to-printer flag when a report exists, then unloads.
    if (gReport)
        gReport->SetSendToPrinter(false);
    Unload();
}

void frmMultiPgPreview::Form_Unload(int&)
{
    // Only this document's page images go, then its private folder (empty by then).
    if (!TempPath.isEmpty()) {
        // Each round lists what is left and removes the first file, and it stops when nothing is
        // left or a removal fails. The folder itself is removed only when it is the adopted
        // pageFolder_.
        QDir folder(TempPath);
        for (;;) {
            const QStringList left = folder.entryList({QStringLiteral("PPview*.bmp")}, QDir::Files);
            if (left.isEmpty() || !folder.remove(left.first()))
                break;
        }
        if (pageFolder_ && QDir(pageFolder_->path()) == folder)
            folder.rmdir(folder.absolutePath());
    }
    // Drops this form's share of the folder. QTemporaryDir deletes its folder when its last owner
    // destroys it, unless autoRemove was turned off.
    pageFolder_.reset();
    PageNumber = 0;
    CurrentPage = 0;
    EndModal();
}

// Can run twice, from Form_Unload and after the loop; std::exchange clears the owner, so the
// second call re-enables nothing.
void frmMultiPgPreview::EndModal()
{
    if (modalLoop_)
        modalLoop_->quit();
    // The owner is back as soon as the preview unloads, not when the loop has ended: what the
    // unloading handler goes on to do (Print's dialogs) is done from the owner.
    if (QPointer<Form> owner = std::exchange(modalOwner_, nullptr)) {
        owner->SetEnabled(true);
        owner->SetFocus();
    }
}

void frmMultiPgPreview::AdoptPageFolder(std::shared_ptr<QTemporaryDir> folder) { pageFolder_ = std::move(folder); }

// Only an owner that is enabled now is disabled and remembered, so EndModal never enables an owner
// that was already disabled. The QPointer detects whether the form was deleted while the loop ran,
// and exec is skipped if showing already unloaded the form.
void frmMultiPgPreview::ShowModal(Form* owner)
{
    if (owner && owner->Enabled()) {
        owner->SetEnabled(false);
        modalOwner_ = owner;
    }
    QPointer<frmMultiPgPreview> self(this);
    QEventLoop loop;
    modalLoop_ = &loop;
    Show(owner);
    Widget()->setEnabled(true);
    if (!Unloaded())
        loop.exec();
    if (self) {
        self->modalLoop_ = nullptr;
        self->EndModal();
    }
}

void frmMultiPgPreview::PrintCurrentPage(CanvasBox& picture, bool fit, bool keepRatio)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PrinterSurface& printer = Printer();
    const QImage& image = picture.Surface().Image();
    const int savedMode = printer.ScaleMode();
    // At 15 twips per pixel, an 800 x 600 image prints as 12000 x 9000 twips at the top left.
    if (!fit) {
        // At the picture's own size: its pixels are 15 twips each.
        printer.SetScaleMode(vbTwips);
        printer.PaintPicture(image, 0, 0, image.width() * TwipsPerPixel, image.height() * TwipsPerPixel);
    } else {
        double w = printer.ScaleWidth(), h = printer.ScaleHeight();
        double left = printer.ScaleLeft(), top = printer.ScaleTop();
        // Example: a 11000 x 15000 area and a square image give h/w 1.36 > 1, so h becomes 11000
        // and top moves down 2000. A zero-width image skips this and fills the whole area.
        if (keepRatio && image.width() > 0) {
            const double ratio = double(image.height()) / image.width();
            if (h / w <= ratio) {
                const double fitted = h / ratio;
                left += (w - fitted) / 2;
                w = fitted;
            } else {
                const double fitted = w * ratio;
                top += (h - fitted) / 2;
                h = fitted;
            }
        }
        printer.PaintPicture(image, left, top, w, h);
    }
    // The printer's scale mode is restored before EndDoc, and the report's orientation is then put
    // back.
    printer.SetScaleMode(savedMode);
    printer.EndDoc();
    if (gReport)
        ResumeNext([&] { printer.SetOrientation(gReport->Orientation()); });
    QApplication::restoreOverrideCursor();
}

// Tests the text as it would read after the key; for example, "12" with '.' tests "12.".
// Backspace, or a code below 1, tests the text as it stands. A rejected key is set to 0.
bool frmMultiPgPreview::IsNumericKey(const QString& text, int& KeyCode, bool allowDot, bool allowMinus) const
{
    auto numeric = [](const QString& t) { return IsNumeric(t); };
    if (KeyCode == vbKeyBack || KeyCode < 1)
        return numeric(text);
    if (KeyCode == 45 && !allowMinus)
        KeyCode = 0;
    if (KeyCode == 46 && !allowDot)
        KeyCode = 0;
    const bool result = numeric(text + QChar(KeyCode));
    if (!result)
        KeyCode = 0;
    return result;
}

void UnloadPreviewForm()
{
    // Unloads only if a preview is loaded.
    if (frmMultiPgPreview* preview = frmMultiPgPreview::Loaded())
        preview->Unload();
}

bool PreviewFormVisible() { return frmMultiPgPreview::IsVisible(); }

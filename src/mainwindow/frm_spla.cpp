/*
 * Builds the splash dialog: a frame holding a logo and four text labels, with an OK button below
 * it. The constructor creates each child on its parent's body. It then sets the window icon,
 * caption, fixed-dialog border, positions and the two larger fonts. The OK button is made the
 * default and wired last to cmdPassOk_Click, which runs the program's start-up.
 */
#include "mainwindow/frm_spla.h"

#include "mainwindow/program_icon.h"
#include "platform/msgbox.h"

#include <QApplication>

#include <QFont>
#include <QWidget>

// Members are built in declaration order with Frame1 first, so Frame1.Body() already exists when
// the children inside it are built.
frmSpla::frmSpla()
    : SingleForm(NewDialogWindow()),
      Frame1(Body(), QStringLiteral("Frame1")),
      imgLogo(Frame1.Body(), QStringLiteral("imgLogo")),
      lblProductName(Frame1.Body(), QStringLiteral("lblProductName"), QStringLiteral("Ostrelo Series")),
      lblCompanyProduct(Frame1.Body(), QStringLiteral("lblCompanyProduct"), QStringLiteral("Customer Programming Software")),
      lblVersion(Frame1.Body(), QStringLiteral("lblVersion"), QStringLiteral("Version :           K07.30")),
      Label1(Frame1.Body(), QStringLiteral("Label1"), QStringLiteral("Release Date : August  2006")),
      cmdPassOk(Body(), QStringLiteral("cmdPassOk"), QStringLiteral("OK"))
{
    Widget()->setObjectName(QStringLiteral("frmSpla"));
    // Every window of the program shows its own icon, from the start-up object on.
    QApplication::setWindowIcon(ProgramIcon());
    SetCaption(AppTitle);
    SetWidth(6900);
    SetHeight(4200);
    SetBorderStyle(vbFixedDialog);
    Frame1.Move(150, 60, 6600, 3360);
    imgLogo.Move(240, 360, 1500, 1500);
    // Reads the width set by the Move above and the screen's pixel ratio, so the logo is drawn at
    // the box's size.
    imgLogo.SetPicture(ProgramLogo(imgLogo.Widget()->width(), imgLogo.Widget()->devicePixelRatioF()));
    QFont big = lblProductName.Widget()->font();
    big.setPointSize(18);
    big.setBold(true);
    lblProductName.Widget()->setFont(big);
    lblProductName.Move(1980, 360, 4400, 600);
    QFont medium = lblCompanyProduct.Widget()->font();
    medium.setPointSize(12);
    lblCompanyProduct.Widget()->setFont(medium);
    lblCompanyProduct.Move(1980, 1020, 4400, 420);
    lblVersion.Move(1980, 2160, 4400, 300);
    Label1.Move(1980, 2520, 4400, 300);
    cmdPassOk.Move(5520, 3540, 1215, 420);
    cmdPassOk.SetDefault(true);
    cmdPassOk.Click = [this] { cmdPassOk_Click(); };
}

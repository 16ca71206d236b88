/*
 * Builds the single About dialog: the constructor sizes the form and lays out labels, logo and OK
 * button in twips, then wires the button to unload the form. Closing the form enables the frame
 * again when one is loaded, and the free functions below show, test or unload this one instance
 * for other code.
 */
#include "mainwindow/frm_about.h"

#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "mainwindow/program_icon.h"
#include "platform/msgbox.h"

#include <QFont>
#include <QWidget>

frmAbout::frmAbout()
    : SingleForm(NewDialogWindow()),
      Label4(Body(), QStringLiteral("Label4"), QStringLiteral("Ostrelo Customer Programming Software")),
      Label3(Body(), QStringLiteral("Label3"), QStringLiteral("Version : K07.30")),
      Label2(Body(), QStringLiteral("Label2"), QStringLiteral("Date : 17th August, 2006")),
      Label6(Body(), QStringLiteral("Label6"), QStringLiteral("Supported Region : AP")),
      Label1(Body(), QStringLiteral("Label1")),
      Shape1(Body(), QStringLiteral("Shape1")),
      Command1(Body(), QStringLiteral("Command1"), QStringLiteral("OK"))
{
    Widget()->setObjectName(QStringLiteral("frmAbout"));
    SetCaption(AppTitle);
    SetWidth(5400);
    SetHeight(3300);
    SetBorderStyle(vbFixedDialog);
    SetStartUpPosition(vbStartUpOwner);
    // The heading label Label4 gets 10-point bold Arial; the other four get 9-point plain Arial.
    for (Label* label : {&Label4, &Label3, &Label2, &Label6, &Label1}) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(label == &Label4 ? 10 : 9);
        font.setBold(label == &Label4);
        label->Widget()->setFont(font);
    }
    Shape1.Move(240, 240, 600, 600);
    // The logo is drawn at the box's width and pixel ratio, so it must follow the Move above.
    Shape1.SetPicture(ProgramLogo(Shape1.Widget()->width(), Shape1.Widget()->devicePixelRatioF()));
    Label4.Move(1020, 240, 4200, 360);
    Label3.Move(1020, 720, 4200, 255);
    Label2.Move(1020, 1020, 4200, 255);
    Label6.Move(1020, 1320, 4200, 255);
    Label1.Move(240, 1680, 4920, 900);
    Label1.SetWordWrap(true);
    Command1.Move(4020, 2700, 1140, 375);
    // Enter presses OK.
    Command1.SetDefault(true);
    Command1.Click = [this] { Command1_Click(); };
}

void frmAbout::Form_Load()
{
    const QString crlf = QStringLiteral("\r\n");
    Label1.SetCaption(QStringLiteral(" ") + crlf + QStringLiteral("  ") + crlf + crlf + QStringLiteral("  ") + crlf +
                      QStringLiteral("  ") + crlf + QStringLiteral("  "));
}

void frmAbout::Command1_Click() { Unload(); }

void frmAbout::Form_Unload(int&)
{
    // Only a loaded frame is enabled again.
    if (MDIFormMain* frame = MDIFormMain::Loaded())
        frame->SetEnabled(true);
}

void ShowAboutForm() { frmAbout::Get().Show(MDIFormMain::Loaded()); }

bool AboutFormVisible() { return frmAbout::IsVisible(); }

void UnloadAboutForm()
{
    // Loaded() is null when no About form exists, so nothing is unloaded then.
    if (frmAbout* about = frmAbout::Loaded())
        about->Unload();
}

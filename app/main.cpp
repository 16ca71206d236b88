// Start-up: the application object, then the splash form; its OK button starts the rest.
#include "mainwindow/frm_spla.h"
#include "platform/app.h"
#include "platform/msgbox.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppTitle);
    QApplication::setOrganizationName(AppTitle);
    QApplication::setQuitOnLastWindowClosed(false);
    App::SetCommand(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    App::SetEndsProgram(true);
    frmSpla::Get().Show();
    return app.exec();
}

// A message box is wide enough for its whole title beside the title bar's buttons, however short
// its prompt.
#include "gui_fixture.h"
#include "support/shots.h"

#include "platform/msgbox.h"

#include <QFontDatabase>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

namespace {

class MessageBoxSize : public GuiTest {};

TEST_F(MessageBoxSize, BoxIsWideEnoughForItsTitle)
{
    struct Case {
        const char* prompt;
        const char* title;
    };
    const Case cases[] = {
        {"Empty Channel  ", "Ostrelo CPS"},
        {"Invalid password.", "Password"},
        {"x", "Channel Tone Option, a longer title"},
    };
    ShowActive();
    const bool scripted = MsgBoxScript::Active();
    MsgBoxScript::Stop(); // real boxes
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    for (const Case& c : cases) {
        const QString title = QString::fromLatin1(c.title);
        int width = 0;
        QTimer user; // looks at the box as it shows, then presses its OK
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            width = box->width();
            SaveShot(box, title + QStringLiteral(".png"));
            box->button(QMessageBox::Ok)->click();
        });
        user.start(10);
        MsgBox(QString::fromLatin1(c.prompt), vbOKOnly, title);
        user.stop();
        // The title beside a window icon and a close box, each a line and a half wide.
        EXPECT_GE(width, metrics.horizontalAdvance(title) + 3 * metrics.height()) << c.title;
    }
    if (scripted)
        MsgBoxScript::Start();
}

} // namespace

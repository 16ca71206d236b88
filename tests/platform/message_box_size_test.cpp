// A message box is wide enough for its whole title beside the title bar's buttons, however short
// its prompt.
#include "gui_fixture.h"
#include "support/real_message_boxes.h"
#include "support/shots.h"

#include "platform/msgbox.h"

#include <QFontDatabase>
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
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    for (const Case& c : cases) {
        const QString title = QString::fromLatin1(c.title);
        int width = 0;
        QTimer look; // looks at the box as it shows, before the user answers it
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->isVisible() && width == 0) {
                width = box->width();
                SaveShot(box, title + QStringLiteral(".png"));
            }
        });
        look.start(5);
        RealMessageBoxes user;
        MsgBox(QString::fromLatin1(c.prompt), vbOKOnly, title);
        // The title beside a window icon and a close box, each a line and a half wide.
        EXPECT_GE(width, metrics.horizontalAdvance(title) + 3 * metrics.height()) << c.title;
    }
}

} // namespace

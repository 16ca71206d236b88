// The status bar's Num Lock panel. On X11 (this program run under Xvfb by CTest) the panel
// follows the keyboard's Num Lock, whichever client changes it; on the offscreen platform the
// state cannot be known and the panel stays empty.
#include "support/app_fixture.h"

#include "mainwindow/frm_main.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/keyboard_lights.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Another client of the same X server, as a keyboard or another program would be.
class OtherClient {
public:
    OtherClient() : display_(XOpenDisplay(nullptr)) {}
    ~OtherClient()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    bool Ok() const { return display_ != nullptr; }
    void SetNumLock(bool on)
    {
        const unsigned mask = XkbKeysymToModifiers(display_, XK_Num_Lock);
        XkbLockModifiers(display_, XkbUseCoreKbd, mask, on ? mask : 0);
        XSync(display_, False);
    }

private:
    Display* display_;
};

class NumLockPanelTest : public AppFixture {};

TEST_F(NumLockPanelTest, ThirdPanelFollowsNumLockOnX11)
{
    if (!OnX11())
        GTEST_SKIP() << "needs an X server (CTest runs this under Xvfb)";
    OtherClient keyboard;
    ASSERT_TRUE(keyboard.Ok());
    keyboard.SetNumLock(false);
    StartProgram();
    StatusBar& bar = frmMain::Get().sbStatusBar;
    for (bool on : {true, false, true}) {
        keyboard.SetNumLock(on);
        EXPECT_TRUE(QTest::qWaitFor([&] { return NumLockState() == on && bar.PanelDimmed(3) == !on; }, 3000))
            << "Num Lock " << on;
        EXPECT_EQ(bar.PanelText(3), QStringLiteral("NUM"));
    }
    EXPECT_EQ(bar.PanelText(1), QStringLiteral("Status"));
    keyboard.SetNumLock(false);
}

TEST_F(NumLockPanelTest, ThirdPanelStaysEmptyWhereTheStateIsUnknown)
{
    if (OnX11())
        GTEST_SKIP() << "the state is known on X11";
    EXPECT_FALSE(NumLockState().has_value());
    StartProgram();
    DoEvents();
    EXPECT_TRUE(frmMain::Get().sbStatusBar.PanelText(3).isEmpty());
}
} // namespace

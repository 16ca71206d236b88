// The splash and the About box show the program's own icon as their logo, drawn at the size of
// its control in the screen's own pixels (the suite runs this at 1x and again at 2x).
#include "settings_fixture.h"
#include "support/shots.h"

#include "mainwindow/frm_about.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/program_icon.h"

#include <QPainter>

namespace {

class LogoTest : public SettingsTest {
protected:
    // The control as the screen shows it, one image pixel a device pixel, against the icon
    // drawn for that many device pixels; and the icon's own colours where the icon has them.
    static void ExpectLogo(QWidget* logo, const QString& shot)
    {
        const QImage shown = logo->grab().toImage().convertToFormat(QImage::Format_RGB32);
        SaveShot(logo->window(), shot);
        const qreal ratio = logo->devicePixelRatioF();
        const int pixels = qRound(logo->width() * ratio);
        ASSERT_EQ(shown.size(), QSize(pixels, pixels));
        QImage drawn(shown.size(), QImage::Format_RGB32);
        drawn.fill(shown.pixel(0, 0)); // the form's ground at the tile's rounded corner
        QPainter(&drawn).drawPixmap(0, 0, ProgramLogo(pixels, 1.0));
        int differing = 0;
        for (int y = 0; y < pixels; ++y)
            for (int x = 0; x < pixels; ++x)
                differing += shown.pixel(x, y) != drawn.pixel(x, y);
        EXPECT_EQ(differing, 0) << shot.toStdString() << " at ratio " << ratio;
        // On the icon's 64 grid: the blue tile, the white radio, its green display.
        const auto at = [&](int x, int y) { return QColor(shown.pixel(x * pixels / 64, y * pixels / 64)); };
        EXPECT_EQ(at(8, 32), QColor(0x1f, 0x4e, 0x8c));
        EXPECT_EQ(at(22, 52), QColor(0xf2, 0xf2, 0xf2));
        EXPECT_EQ(at(32, 28), QColor(0x3f, 0xa3, 0x4d));
    }
};

TEST_F(LogoTest, SplashAndAboutShowTheProgramsIcon)
{
    frmSpla& splash = frmSpla::Get();
    splash.Show();
    DoEvents();
    ExpectLogo(splash.imgLogo.Widget(), QStringLiteral("splash.png"));
    splash.Unload();
    DoEvents();

    MDIFormMain::Get().mnuHelpAbout->Trigger();
    ASSERT_NE(frmAbout::Loaded(), nullptr);
    ExpectLogo(frmAbout::Loaded()->Shape1.Widget(), QStringLiteral("about.png"));
    frmAbout::Loaded()->Command1.Press();
    DoEvents();
}

} // namespace

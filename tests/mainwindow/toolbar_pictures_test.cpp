// The frame's toolbar as the user sees it: each button a picture of its own command, and a
// button that cannot act visibly dimmed. The buttons are looked at as rendered pixels.
#include "settings_fixture.h"

#include "mainwindow/mdi_form_main.h"
#include "platform/toolbar.h"

#include <QApplication>
#include <QStyle>
#include <QToolButton>
#include <map>

namespace {
class ToolbarPicturesTest : public SettingsTest {
protected:
    static Toolbar& Bar() { return *MDIFormMain::Get().tbToolBar; }
    static QImage Picture(int index, QIcon::Mode mode = QIcon::Normal)
    {
        auto* button = qobject_cast<QToolButton*>(Bar().ButtonWidget(index));
        return button ? button->icon().pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32)
                      : QImage();
    }
    // How far a rendered button stands out from its own ground (its most common colour): the
    // summed colour distance of every other pixel.
    static double Ink(const QImage& shot)
    {
        std::map<QRgb, int> counts;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ++counts[shot.pixel(x, y)];
        QRgb ground = 0;
        int most = 0;
        for (const auto& [colour, count] : counts)
            if (count > most)
                ground = colour, most = count;
        double ink = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb c = shot.pixel(x, y);
                ink += std::abs(qRed(c) - qRed(ground)) + std::abs(qGreen(c) - qGreen(ground)) + std::abs(qBlue(c) - qBlue(ground));
            }
        return ink;
    }
    static QImage Shot(int index) { return Bar().ButtonWidget(index)->grab().toImage(); }
};

TEST_F(ToolbarPicturesTest, EachButtonHasAPictureOfItsOwn)
{
    const int buttons[] = {1, 2, 3, 4, 6, 7, 8};
    const QImage blankPage = QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int a : buttons) {
        ASSERT_FALSE(Picture(a).isNull()) << "button " << a;
        EXPECT_NE(Picture(a), blankPage) << "button " << a << " shows a blank page";
        for (int b : buttons) {
            if (a < b) {
                EXPECT_NE(Picture(a), Picture(b)) << "buttons " << a << " and " << b;
            }
        }
    }
}

// Save, Write, Print Preview and Print are disabled until a codeplug is opened: as rendered,
// each stands out from its ground less than half as much as when it can act.
TEST_F(ToolbarPicturesTest, DisabledButtonsAreVisiblyDimmed)
{
    MDIFormMain::Get().Widget()->resize(1000, 700);
    DoEvents();
    const int buttons[] = {2, 4, 6, 7};
    std::map<int, double> disabled;
    for (int i : buttons) {
        ASSERT_FALSE(Bar().ButtonEnabled(i));
        disabled[i] = Ink(Shot(i));
    }
    OpenWith([](CodeplugBytes&) {});
    for (int i : buttons) {
        ASSERT_TRUE(Bar().ButtonEnabled(i));
        const double enabled = Ink(Shot(i));
        EXPECT_LT(disabled[i], 0.5 * enabled) << "button " << i << ": disabled " << disabled[i] << ", enabled " << enabled;
    }
}
} // namespace

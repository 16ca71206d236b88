// An up-down arrow held while a message box comes up: the box ends the press, so the arrow steps
// no more, neither inside the box's loop nor after it, and the release the box took clicks nothing.
#include "settings_fixture.h"

#include "mainwindow/main_state.h"
#include "platform/msgbox.h"
#include "support/condition_watcher.h"
#include "support/real_message_boxes.h"

#include <QMessageBox>

namespace {

class HeldArrowTest : public SettingsTest {
protected:
    // The user lets the button go while the box is up: the box takes the release.
    void ReleaseOnTheFirstBox()
    {
        watcher_.When([] { return QApplication::activeModalWidget() != nullptr; }, [] {
            QTest::mouseRelease(QApplication::activeModalWidget(), Qt::LeftButton);
        });
    }
    ConditionWatcher watcher_;
};

TEST_F(HeldArrowTest, PriorityChannelArrowHeldIntoTheScanListBoxGivesOneBox)
{
    OpenWith([](CodeplugBytes& b) {
        b[OptionFlags] = 0x02; // priority scan, channels 1 to 4 scanned, channel 4 the priority one
        for (int n = 1; n <= 4; ++n)
            b[219 + n] = std::uint8_t(n);
        b[ScanMaskLo] = 0x0F;
        b[PrioScanChannel] = 4;
    });
    frmMain& f = Editor();
    f.sstMain.SetTab(0);
    RealMessageBoxes boxes;
    ReleaseOnTheFirstBox();
    QTest::mousePress(Arrow(f.udPrioScanChNo, true), Qt::LeftButton);
    QTest::qWait(600); // the arrow repeats after 300 ms: channel 5 is outside the scan list
    QTest::qWait(600); // nobody touches anything
    EXPECT_EQ(boxes.Answered(), 1);
    EXPECT_EQ(f.txtPrioScanChNo.Text(), QStringLiteral("5"));
    EXPECT_EQ(gCodeplug[PrioScanChannel], 5);
}

TEST_F(HeldArrowTest, TimerArrowHeldThroughARefusalDoesNotRunOnAfterIt)
{
    OpenWith([](CodeplugBytes& b) { b[OptionFlags] = 0x02; b[220] = 1; b[LookBackTime] = 18; });
    frmMain& f = Editor();
    f.sstMain.SetTab(0);
    f.txtTPL_TxFrequency(1).SetText(QString());
    f.txtTPL_TxFrequency(1).SetFocus();
    DoEvents();
    MsgBoxScript::ClearShown();
    RealMessageBoxes boxes;
    ReleaseOnTheFirstBox();
    // The press takes the focus from the empty tone box, which says so before the release.
    QTest::mousePress(Arrow(f.udLookBackTime, true), Qt::LeftButton);
    QTest::qWait(120);
    QTest::qWait(400);
    EXPECT_EQ(boxes.Answered(), 1);
    f.txtTPL_TxFrequency(1).SetText(QStringLiteral("200.0"));
    QTest::qWait(800); // nobody touches anything
    EXPECT_EQ(f.txtLookBackTime.Text(), QStringLiteral("4500"));
    EXPECT_EQ(gCodeplug[LookBackTime], 18);
}
} // namespace

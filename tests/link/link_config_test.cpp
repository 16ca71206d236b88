// The port choice, the port's line settings, a port that cannot be opened, the link's time
// constants and the real countdown.
#include "link/com_port.h"
#include "link/link_protocol.h"
#include "link/port_failure.h"
#include "link_fixture.h"

#include <QSettings>
#include <QTemporaryDir>

namespace {

TEST(LinkTiming, ProductionValuesAreTheProtocolsOwn)
{
    using namespace std::chrono_literals;
    EXPECT_EQ(link_timing::CountdownTick, 200ms);
    EXPECT_EQ(link_timing::CountdownTicks, 10);
    EXPECT_EQ(link_timing::ReplyPass, 20us);
    EXPECT_EQ(link_timing::ReplyPass * std::int64_t(link_timing::ReadReplyPasses), 10s);
    EXPECT_EQ(link_timing::ReplyPass * std::int64_t(link_timing::ModelReplyPasses), 10s);
    EXPECT_EQ(link_timing::ReplyPass * std::int64_t(link_timing::WriteReplyPasses), 4s);
    EXPECT_EQ(LinkTiming::Production().countdownTick, 200ms);
    EXPECT_EQ(LinkTiming::Production().replyPass, 20us);
    EXPECT_EQ(SerialLink().Timing(), LinkTiming::Production());
}

TEST(LinkProtocol, IdentityChecksumAndPassword)
{
    for (int id = 0; id < 256; ++id)
        EXPECT_EQ(IsSupportedIdentity(std::uint8_t(id)), id == 0x22 || id == 0x23 || id == 0x70 || id == 0x71) << id;
    EXPECT_EQ(ExpectedIdentity(2, 3), 0x23);
    EXPECT_EQ(ExpectedIdentity(18, 2), 0x22); // region 18 counts as region 2
    EXPECT_EQ(ExpectedIdentity(7, 0), 0x70);
    EXPECT_EQ(ExpectedIdentity(15, 255), 495); // never equal to a byte

    const std::uint8_t allFF[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(BlockChecksum(allFF), 0xF8);

    EXPECT_EQ(RadioPasswordFromReply(QByteArray("O12\0" "45\0\0\0\0", 10)), "12");
    EXPECT_EQ(RadioPasswordFromReply(QByteArray("OABCDEFGHX", 10)), "ABCDEFGH");
    EXPECT_EQ(RadioPasswordFromReply(QByteArray("O\x80\xE9\0\0\0\0\0\0\0", 10)), QString::fromUtf8("€é"));
}

TEST(ComPort, EnvironmentThenSettingsThenUsbDevice)
{
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    {
        QSettings settings(QStringLiteral("Ostrelo CPS"), QStringLiteral("Ostrelo CPS"));
        settings.setValue("Ports/com2", "/dev/ttyS7");
        settings.setValue("Ports/com3", "/dev/ttyS8");
    }
    qputenv("OSTRELO_COM3", "/tmp/radio");
    qputenv("OSTRELO_COM4", "");

    EXPECT_EQ(ComPortDevice(1), "/dev/ttyUSB0");
    EXPECT_EQ(ComPortDevice(2), "/dev/ttyS7");
    EXPECT_EQ(ComPortDevice(3), "/tmp/radio");
    EXPECT_EQ(ComPortDevice(4), "/dev/ttyUSB3"); // an empty variable counts as not set
    EXPECT_EQ(ComPortDevice(8), "/dev/ttyUSB7");
    qunsetenv("OSTRELO_COM3");
    qunsetenv("OSTRELO_COM4");
}

TEST(ComPort, MenuChoiceIsFirstCheckedOfSevenElseEight)
{
    EXPECT_EQ(ComPortFromMenu({}), 8);
    EXPECT_EQ(ComPortFromMenu({false, false, true, false, true, false, false, false}), 3);
    EXPECT_EQ(ComPortFromMenu({false, false, false, false, false, false, true, true}), 7);
    EXPECT_EQ(ComPortFromMenu({false, false, false, false, false, false, false, true}), 8);
}

using PortTest = SimLinkTest;

// Counts the countdown's ticks from its creation, with the time of each.
class CountdownTicks {
public:
    explicit CountdownTicks(SerialLink& link)
    {
        clock_.start();
        link.onTick = [this] { ticks_.push_back(clock_.elapsed()); };
    }
    int Count() const { return int(ticks_.size()); }
    qint64 Elapsed() const { return clock_.elapsed(); }
    qint64 ShortestGap() const
    {
        qint64 shortest = std::numeric_limits<qint64>::max();
        for (std::size_t i = 1; i < ticks_.size(); ++i)
            shortest = std::min(shortest, ticks_[i] - ticks_[i - 1]);
        return shortest;
    }

private:
    QElapsedTimer clock_;
    std::vector<qint64> ticks_;
};

TEST_F(PortTest, OpenPortIs1200Baud8Data2StopNoParityAndReopens)
{
    // Speed and stop bits as the device has them. A pty always reports 8 data bits without
    // parity, so for those the port's own settings are checked too.
    radio_sim::LineSettings line = sim.GetLineSettings();
    EXPECT_EQ(line.baud, 1200);
    EXPECT_TRUE(line.cs8);
    EXPECT_TRUE(line.twoStopBits);
    EXPECT_FALSE(line.parity);
    EXPECT_EQ(link.Port().dataBits(), QSerialPort::Data8);
    EXPECT_EQ(link.Port().parity(), QSerialPort::NoParity);
    EXPECT_EQ(link.Port().stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(link.Port().flowControl(), QSerialPort::NoFlowControl);

    link.ClosePort();
    line = sim.GetLineSettings();
    EXPECT_EQ(line.baud, 9600); // the settings the port found are given back
    EXPECT_FALSE(line.twoStopBits);

    // Every transfer start reopens the port; the radio is still there.
    ASSERT_TRUE(link.OpenComPort(1).ok);
    ASSERT_TRUE(link.OpenComPort(1).ok);
    EXPECT_EQ(sim.GetLineSettings().baud, 1200);
    link.BeginTransfer();
    EXPECT_TRUE(link.SendByte(0x52));
    EXPECT_TRUE(link.ReceiveReply(link_timing::WriteReplyPasses));
    EXPECT_EQ(link.gRxByte, 0x23);
    link.EndTransfer();
}

// The message keeps its text and adds a line naming the port, its device and the system's reason.
TEST_F(PortTest, PortThatCannotBeOpenedGivesTheMessageWithItsReasonAndStaysClosed)
{
    const QString message = QStringLiteral("Comm. Port Unavailable !\r\n\r\nPlease Change the Port selection.\r\n\r\n");

    SerialLink second; // the radio's port is already open in `link`
    PortOpenResult result = second.OpenComPort(1);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, message + QStringLiteral("Com1 (%1): in use by another program.")
                                            .arg(QString::fromStdString(sim.DevicePath())));
    EXPECT_FALSE(second.PortOpen());

    QTemporaryDir folder;
    const struct {
        QString device;
        QString reason;
    } cases[] = {
        {QStringLiteral("/nonexistent/ttyRadio"), QStringLiteral("no such device.")},
        {QStringLiteral("/dev/null"), QStringLiteral("not a serial port.")},
        {folder.path(), QStringLiteral("is a directory.")}, // the system's own words
    };
    for (const auto& c : cases) {
        qputenv("OSTRELO_COM1", c.device.toLocal8Bit());
        result = link.OpenComPort(1); // closes the open port first
        EXPECT_FALSE(result.ok) << c.device.toStdString();
        EXPECT_EQ(result.message, message + QStringLiteral("Com1 (") + c.device + QStringLiteral("): ") + c.reason);
        EXPECT_FALSE(link.PortOpen());
    }
}

// A device the user may not open: the line says which group may, and how to join it.
TEST(PortFailure, PermissionDeniedNamesTheSerialGroupAndHowToJoinIt)
{
    EXPECT_EQ(PortFailureLine(3, QStringLiteral("/dev/ttyACM0"), PortFailure::NoPermission,
                              QStringLiteral("Permission denied"), QStringLiteral("dialout")),
              QStringLiteral("Com3 (/dev/ttyACM0): permission denied. Your user must be in the group dialout, which "
                             "may use serial ports: sudo adduser $USER dialout, then log out and in again."));
    // A device of no group but root's: Debian's serial group is named.
    EXPECT_EQ(SerialGroupOf(QStringLiteral("/dev/null")), QStringLiteral("dialout"));
    EXPECT_EQ(SerialGroupOf(QStringLiteral("/nonexistent/ttyRadio")), QStringLiteral("dialout"));
}

TEST_F(PortTest, SendOnClosedPortFailsAtTheCountdown)
{
    link.ClosePort();
    link.BeginTransfer();
    CountdownTicks ticks(link);
    EXPECT_FALSE(link.SendByte(0x52));
    EXPECT_TRUE(link.gCommError);
    EXPECT_EQ(ticks.Count(), 10);
    EXPECT_GE(ticks.Elapsed(), 9 * 25);
    link.EndTransfer();
}

TEST_F(PortTest, CountdownRunsOutAfterNineToTenTicksOfTheRealTimer)
{
    link.SetTiming(LinkTiming::Production());
    sim.SetFaults({.silentAt = radio_sim::Step::Identity});
    link.BeginTransfer();
    ASSERT_TRUE(link.SendByte(0x52));
    CountdownTicks ticks(link);
    EXPECT_FALSE(link.ReceiveByte());
    EXPECT_TRUE(link.gCommError);
    EXPECT_EQ(link.gRxByte, 0);
    EXPECT_EQ(ticks.Count(), 10);
    EXPECT_GE(ticks.Elapsed(), 1800 - 5);
    // A late tick only brings the next one closer (the timer keeps its own beat), so the
    // shortest gap between ticks shows the 200 ms period whatever the load.
    EXPECT_LE(ticks.ShortestGap(), 200 + 15);
    link.EndTransfer();
}

TEST_F(PortTest, AnOutsideClockDrivesTheCountdownAndHandsItBackWhenItGoes)
{
    // The outside clock gets the tick's length and the link's own timer stays off: only the
    // clock's ticks count down. When the clock goes mid-countdown the link's timer takes over.
    auto* clock = new QTimer;
    int interval = 0;
    link.DriveClockFrom(clock, [&](int milliseconds) {
        interval = milliseconds;
        clock->setInterval(milliseconds);
    });
    EXPECT_EQ(interval, 25); // the fixture's countdown tick
    QObject::connect(clock, &QTimer::timeout, [&] { link.Tick(); });

    sim.SetFaults({.silentAt = radio_sim::Step::Identity});
    link.BeginTransfer();
    ASSERT_TRUE(link.SendByte(0x52));
    CountdownTicks stopped(link); // the clock is not running: nothing ticks
    QTimer::singleShot(300, [&] {
        EXPECT_EQ(stopped.Count(), 0);
        clock->start();
    });
    EXPECT_FALSE(link.ReceiveByte());
    EXPECT_EQ(stopped.Count(), 10);
    EXPECT_GE(stopped.Elapsed(), 300 + 9 * 25);

    CountdownTicks handedBack(link);
    QTimer::singleShot(100, [&] { delete clock; });
    QTimer guard; // without a clock the wait would never end: fail, not hang
    guard.callOnTimeout([&] { link.Abort(); });
    guard.start(3000);
    EXPECT_FALSE(link.ReceiveByte());
    EXPECT_EQ(handedBack.Count(), 10);
    link.EndTransfer();
}

} // namespace

// The cable pulled while the program holds the port, then Device > Read or Device > Write: the
// program closed the port when its line hung up, so the press opens it again and goes on with the
// transfer once the device is back at its path, or says the port is unavailable while it is not.
// Com1 names a link in the program folder that the test points at a radio's device, or removes.
#include "link_ui_fixture.h"

#include "link/frm_program.h"
#include "link/link_captions.h"
#include "link/serial_port_instance.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

class DeviceBackTest : public LinkUiFixture {
protected:
    void SetUp() override
    {
        LinkUiFixture::SetUp();
        device_ = ProgramFile(QStringLiteral("ttyRadio")).toStdString();
        qputenv("OSTRELO_COM1", QByteArray::fromStdString(device_));
    }

    // The device path leads to radio's line, or to nothing.
    void PlugIn(const radio_sim::RadioSim* radio)
    {
        unlink(device_.c_str());
        if (radio) {
            ASSERT_EQ(symlink(radio->DevicePath().c_str(), device_.c_str()), 0);
        }
    }

    std::string device_;
};

TEST_F(DeviceBackTest, PressAfterAPulledCableReopensThePortOrSaysItIsUnavailable)
{
    struct Case {
        const char* name;
        bool read;
        bool back; // a radio is at the device's path again when the command is chosen
    };
    const Case cases[] = {
        {"Read, radio back", true, true},
        {"Write, radio back", false, true},
        {"Read, device still missing", true, false},
        {"Write, device still missing", false, false},
    };
    PlugIn(&sim);
    StartProgram();
    ASSERT_TRUE(MSComm1().PortOpen());
    gCodeplug.Assign(radioImage); // an image the radio takes
    UnlockEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        radio_sim::RadioSim before;
        PlugIn(&before);
        MDIFormMain::Get().mnuPortCom(1).Trigger();
        ASSERT_TRUE(MSComm1().PortOpen());
        before.PullCable();
        ASSERT_TRUE(QTest::qWaitFor([] { return !MSComm1().PortOpen(); }, 2000)) << "the hung-up port is closed";

        std::unique_ptr<radio_sim::RadioSim> back;
        if (c.back) {
            back = std::make_unique<radio_sim::RadioSim>();
            back->SetImage(radioImage);
        }
        PlugIn(back.get());
        MsgBoxScript::ClearShown();
        (c.read ? MDIFormMain::Get().mnuRead : MDIFormMain::Get().mnuWrite)->Trigger();
        frmProgram* dialog = frmProgram::Loaded();

        if (!back) {
            EXPECT_EQ(dialog, nullptr);
            EXPECT_EQ(ShownPrompts(), QStringList{PortUnavailableMessage + QStringLiteral("\r\n\r\nCom1 (") +
                                                  QString::fromStdString(device_) + QStringLiteral("): no such device.")});
            EXPECT_FALSE(MSComm1().PortOpen());
            EXPECT_TRUE(MDIFormMain::Get().Enabled());
            continue;
        }
        ASSERT_NE(dialog, nullptr) << "the press went on with the transfer";
        EXPECT_TRUE(ShownPrompts().isEmpty());
        (c.read ? dialog->cmdRead : dialog->cmdWrite).Press();
        DoEvents();
        EXPECT_EQ(frmProgram::Loaded(), nullptr) << "the transfer succeeded";
        if (c.read) {
            for (int i = 0; i < CodeplugSize; ++i) {
                if (i != SerialWriteFlag) {
                    EXPECT_EQ(gCodeplug[i], radioImage[i]) << "byte " << i;
                }
            }
        } else {
            EXPECT_TRUE(back->WriteComplete());
        }
        EXPECT_TRUE(ShownPrompts().isEmpty());
    }
}

} // namespace

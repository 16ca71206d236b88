#pragma once
#include "support/condition_watcher.h"
// A simulated radio on a real pseudo-terminal, a link opened on it through OSTRELO_COM1, and a
// programming dialog stand-in that records everything the transfers show.
#include "link/serial_link.h"
#include "link/transfer_view.h"
#include "radio_sim.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Each command byte followed by its 0x00 pad.
Bytes Padded(std::initializer_list<int> commands);
Bytes Concat(std::initializer_list<Bytes> parts);
Bytes Repeated(const Bytes& part, int times);

// The log time of the nth byte (from 0) that went the given way.
std::chrono::nanoseconds TimeOf(const std::vector<radio_sim::LogEntry>& log, radio_sim::Direction direction, int nth);

// An image whose bytes all differ from their neighbours, for a radio of identity 0x23 (region 2,
// model 3), without a password and with SerialWriteFlag 1.
CodeplugBytes PatternImage(int seed = 0);

struct RecordingView : TransferView {
    QStringList captions;
    std::vector<unsigned> captionColours;
    std::vector<unsigned> lamps;
    std::vector<int> progress;
    int focusClose = 0;
    int prompts = 0;
    QString promptPassword;
    int storePassword = 0;
    int saveUserTones = 0;
    std::function<bool()> onPrompt;          // default: no prompt
    std::function<void()> onStorePassword;
    std::function<void()> onSaveUserTones;

    void SetCaption(const QString& text) override { captions << text; }
    void SetCaptionColour(unsigned colour) override { captionColours.push_back(colour); }
    void SetProgress(int bytesDone) override { progress.push_back(bytesDone); }
    void SetLamp(unsigned colour) override { lamps.push_back(colour); }
    void FocusClose() override { ++focusClose; }
    bool ShowWritePasswordPrompt(const QString& radioPassword) override
    {
        ++prompts;
        promptPassword = radioPassword;
        return onPrompt ? onPrompt() : false;
    }
    void StorePassword() override
    {
        ++storePassword;
        if (onStorePassword)
            onStorePassword();
    }
    void SaveUserTones() override
    {
        ++saveUserTones;
        if (onSaveUserTones)
            onSaveUserTones();
    }
};

class SimLinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The computer's bytes once the line has been quiet for a moment (late bytes included).
    Bytes ReceivedWhenQuiet();
    // Runs action once, from the event loop, as soon as condition holds (checked every 2 ms).
    void When(std::function<bool()> condition, std::function<void()> action);

    radio_sim::RadioSim sim;
    SerialLink link;
    RecordingView view;
    CodeplugBytes radioImage = PatternImage(1);

private:
    ConditionWatcher watcher_;
};

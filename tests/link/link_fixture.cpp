/*
 * Builds the byte sequences and images that the link tests compare against, and prepares each
 * SimLinkTest. SetUp names the simulated radio's device through OSTRELO_COM1, gives the radio the
 * pattern image, and opens the link on it with scaled timing. TearDown stops the watcher before
 * the variable is unset.
 */
#include "link_fixture.h"

#include <thread>

Bytes Padded(std::initializer_list<int> commands)
{
    Bytes out;
    for (int c : commands) {
        out.push_back(std::uint8_t(c));
        out.push_back(0x00);
    }
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Repeated(const Bytes& part, int times)
{
    Bytes out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::chrono::nanoseconds TimeOf(const std::vector<radio_sim::LogEntry>& log, radio_sim::Direction direction, int nth)
{
    for (const radio_sim::LogEntry& e : log) {
        // nth counts down only on bytes going the given way, so nth 0 finds the first of them.
        if (e.direction == direction && nth-- == 0)
            return e.time;
    }
    ADD_FAILURE() << "no such byte in the log";
    return {};
}

CodeplugBytes PatternImage(int seed)
{
    CodeplugBytes image{};
    // Neighbours differ by 37 modulo 256, never zero; for seed 1, byte 0 is 112 and byte 1 is 149.
    for (int i = 0; i < CodeplugSize; ++i)
        image[i] = std::uint8_t((i * 37 + 11 + seed * 101) & 0xFF);
    image[ModelCode] = 3;
    image[RegionCode] = 2;
    for (int i = 0; i < PasswordSize; ++i)
        image[Password + i] = 0;
    image[SerialWriteFlag] = 1;
    return image;
}

void SimLinkTest::SetUp()
{
    qputenv("OSTRELO_COM1", QByteArray::fromStdString(sim.DevicePath()));
    sim.SetImage(radioImage);
    link.SetTiming(LinkTiming::Scaled(0.125)); // countdown 0.25 s, reply budgets 1.25 s and 0.5 s
    const PortOpenResult opened = link.OpenComPort(1);
    ASSERT_TRUE(opened.ok) << opened.message.toStdString();
}

void SimLinkTest::TearDown()
{
    watcher_.Stop();
    qunsetenv("OSTRELO_COM1");
}

Bytes SimLinkTest::ReceivedWhenQuiet()
{
    std::size_t count = 0;
    Bytes received;
    // The loop ends once two reads 60 ms apart have the same length, so an empty line returns
    // empty after one wait.
    do {
        count = received.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        received = sim.Received();
    } while (received.size() != count);
    return received;
}

void SimLinkTest::When(std::function<bool()> condition, std::function<void()> action)
{
    watcher_.When(std::move(condition), std::move(action));
}

// The simulator CLI's fault options: each reaches the knob it names, bad values are refused.
#include "sim_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// used holds what ParseFaultOption returns: 2 for an option and its value, 0 for an argument it
// leaves alone, -1 for a bad value.
struct Parsed {
    int used;
    radio_sim::Faults faults;
};

Parsed Parse(std::vector<std::string> args)
{
    // The char pointers point into the strings of args, which is held by value and outlives the
    // parse call.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    Parsed p{0, {}};
    // Index 0 tells the parser to start at the first argument.
    p.used = radio_sim::ParseFaultOption(int(argv.size()), argv.data(), 0, p.faults);
    return p;
}
} // namespace

TEST(SimFaultOptions, EachOptionSetsItsKnob)
{
    using radio_sim::Step;
    EXPECT_EQ(Parse({"--silent", "model-reply"}).faults.silentAt, Step::ModelReply);
    const Parsed block = Parse({"--silent", "block:12"});
    EXPECT_EQ(block.faults.silentAt, Step::Block);
    EXPECT_EQ(block.faults.silentBlock, 12);
    EXPECT_EQ(Parse({"--identity", "0x24"}).faults.identity, std::uint8_t(0x24));
    EXPECT_EQ(Parse({"--model-identity", "35"}).faults.modelIdentity, std::uint8_t(35));
    EXPECT_EQ(Parse({"--repeat-f", "3"}).faults.repeatF, 3);
    EXPECT_EQ(Parse({"--model-repeat-f", "2"}).faults.modelRepeatF, 2);
    // A bad block given alone also sets badCount to 1.
    const Parsed bad = Parse({"--bad-block", "0"});
    EXPECT_EQ(bad.faults.badBlock, 0);
    EXPECT_EQ(bad.faults.badCount, 1);
    EXPECT_EQ(Parse({"--bad-count", "4"}).faults.badCount, 4);
    // The list may mix hex and decimal items.
    EXPECT_EQ(Parse({"--junk", "0x41,2,255"}).faults.junkAfterIdentity, (std::vector<std::uint8_t>{0x41, 2, 255}));
    EXPECT_EQ(Parse({"--password", "abc123"}).faults.password, std::string("abc123"));
    EXPECT_EQ(Parse({"--first-lead", "0x46"}).faults.firstReplyLead, std::uint8_t(0x46));
    EXPECT_EQ(Parse({"--identity", "0x24"}).used, 2);
}

TEST(SimFaultOptions, OtherArgumentsAndBadValues)
{
    EXPECT_EQ(Parse({"--image", "a.cpg"}).used, 0);
    // Each argument list below must be refused: a missing value, a value above a byte, a
    // non-number, an unknown step, block 48, an empty list item, a nine-character password, or a
    // negative block.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--identity"}, {"--identity", "256"}, {"--identity", "x"}, {"--silent", "never"},
             {"--silent", "block:48"}, {"--junk", "1,,2"}, {"--password", "123456789"},
             {"--bad-block", "-1"}})
        EXPECT_EQ(Parse(args).used, -1) << args[0] << ' ' << (args.size() > 1 ? args[1] : "");
}

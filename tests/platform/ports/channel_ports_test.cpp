// The channel back ends: the simulation's log, /dev/port's addressing (on a plain file standing
// in for the device), and that no back end touches a port outside its channel.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ports/channel_ports.h"
#include "platform/ports/machine_ports.h"
#include "platform/ports/simulated_ports.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Drives a channel's eight ports through Out and In, first on a simulation that logs, then on a
// file used as the device, and last on a back end chosen by a setting. Out reports success and In
// yields a byte or an empty result; after a failure Problem gives the reason. Opening likewise
// yields either Ports or a Problem.
TEST(SimulatedPorts, LogsEveryAccessAndAnswersTheGivenByte) {
  std::vector<std::string> log;
  ports::SimulatedPorts channel(ports::kSecondaryBase, 0x5A, [&](std::string_view line) { log.emplace_back(line); });
  EXPECT_TRUE(channel.Out(0x176, 0xB0));
  EXPECT_TRUE(channel.Out(0x172, 0x00));
  EXPECT_TRUE(channel.Out(0x177, 0xE3));
  EXPECT_EQ(channel.In(0x171), 0x5A);
  EXPECT_EQ(log, (std::vector<std::string>{"out 176 B0", "out 172 00", "out 177 E3", "in 171 5A"}));
}

TEST(SimulatedPorts, RefusesPortsOutsideItsChannelWithoutALogLine) {
  std::vector<std::string> log;
  ports::SimulatedPorts channel(ports::kPrimaryBase, 0xD0, [&](std::string_view line) { log.emplace_back(line); });
  // 1EFh and 1F8h border the channel; 3F6h is its device control register, 176h the other channel's.
  for (uint16_t port : {0x1EF, 0x1F8, 0x3F6, 0x176}) {
    EXPECT_FALSE(channel.Out(port, 0xE3)) << std::hex << port;
    // The simulated answer is D0h, so an empty result can only mean a refusal.
    EXPECT_FALSE(channel.In(port)) << std::hex << port;
    EXPECT_NE(channel.Problem().find("outside the channel 1F0h-1F7h"), std::string::npos) << channel.Problem();
  }
  EXPECT_TRUE(log.empty());
  // The first and last port of the channel are accepted, and the refusals before them left no
  // trace in the log.
  EXPECT_TRUE(channel.Out(0x1F0, 0x01));
  EXPECT_TRUE(channel.Out(0x1F7, 0x02));
  EXPECT_EQ(log, (std::vector<std::string>{"out 1F0 01", "out 1F7 02"}));
}

// /dev/port maps port n to byte offset n; a file of 64 KiB shows where each access landed.
class DevPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> space(0x10000);
    // Neighbouring bytes differ, so a read that is off by one shows: 1F0h holds 90h, 1F1h holds
    // 97h.
    for (std::size_t i = 0; i < space.size(); ++i) space[i] = static_cast<uint8_t>(i * 7);
    WriteBytes(device_, space);
    before_ = space;
  }

  TempFolder dir_;
  // Members are initialized in the order of declaration, so dir_ must stay above device_.
  std::filesystem::path device_ = dir_ / "port";
  std::vector<uint8_t> before_;
};

TEST_F(DevPortTest, WritesAndReadsTheBytesAtThePortNumbers) {
  auto opened = ports::DevPortPorts::Open(ports::kPrimaryBase, device_);
  ASSERT_TRUE(opened.Ports) << opened.Problem;
  auto& channel = *opened.Ports;
  EXPECT_TRUE(channel.Out(0x1F6, 0xA0));
  EXPECT_TRUE(channel.Out(0x1F2, 0x3C));
  EXPECT_TRUE(channel.Out(0x1F7, 0xE3));
  EXPECT_EQ(channel.In(0x1F1), before_[0x1F1]);
  // 3F6h lies inside the file, so only the channel's own check can stop this write; the comparison
  // below expects that byte unchanged.
  EXPECT_FALSE(channel.Out(0x3F6, 0x04));
  EXPECT_FALSE(channel.In(0x1F8));
  // Ends the channel before the file is read back.
  opened.Ports.reset();

  auto expected = before_;
  // The whole 64 KiB are compared, so a write that landed on another port's byte would show too.
  expected[0x1F6] = 0xA0;
  expected[0x1F2] = 0x3C;
  expected[0x1F7] = 0xE3;
  EXPECT_EQ(ReadBytes(device_), expected);
}

TEST_F(DevPortTest, AReadPastTheDeviceIsAFailureNotAnAnswer) {
  // 171h bytes end at offset 170h: the port 170h still has a byte, 171h has none.
  ASSERT_EQ(::truncate(device_.c_str(), 0x171), 0);
  auto opened = ports::DevPortPorts::Open(ports::kSecondaryBase, device_);
  ASSERT_TRUE(opened.Ports) << opened.Problem;
  EXPECT_EQ(opened.Ports->In(0x170), before_[0x170]);
  EXPECT_FALSE(opened.Ports->In(0x171));
  EXPECT_NE(opened.Ports->Problem().find(device_.string()), std::string::npos) << opened.Ports->Problem();
}

TEST_F(DevPortTest, AMissingDeviceGivesNoAccessAndSaysWhy) {
  const auto opened = ports::DevPortPorts::Open(ports::kPrimaryBase, dir_ / "none");
  EXPECT_FALSE(opened.Ports);
  EXPECT_NE(opened.Problem.find("No such file or directory"), std::string::npos) << opened.Problem;
}

TEST(OpenChannel, TheSettingChoosesTheBackEnd) {
  std::vector<std::string> log;
  // The text after the colon is the hexadecimal byte that reads return.
  auto simulated = ports::OpenChannel(ports::kPrimaryBase, "simulate:D0",
                                      [&](std::string_view line) { log.emplace_back(line); });
  ASSERT_TRUE(simulated.Ports);
  EXPECT_EQ(simulated.Ports->In(0x1F1), 0xD0);
  EXPECT_EQ(log, std::vector<std::string>{"in 1F1 D0"});

  // XY is no hexadecimal byte, so no channel is opened and the message quotes the whole setting.
  const auto refused = ports::OpenChannel(ports::kPrimaryBase, "simulate:XY", {});
  EXPECT_FALSE(refused.Ports);
  EXPECT_NE(refused.Problem.find("IOPORTS=simulate:XY"), std::string::npos) << refused.Problem;
}

}  // namespace

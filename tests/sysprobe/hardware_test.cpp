// The device tree's model with a fake instrumentation service.
#include <gtest/gtest.h>

#include "platform/host_probe.h"
#include "sysprobe/core/HardwareTree.h"

namespace {

using platform::DeviceInstance;

// Each test gets a fresh fake, registered by address. TearDown takes the pointer back before the
// member is destroyed, so the platform layer is not left pointing at a dead object.
class Hardware : public ::testing::Test {
 protected:
  void SetUp() override { platform::setHardware(&service); }
  void TearDown() override { platform::setHardware(nullptr); }
  platform::host::FakeHardware service;
};

TEST_F(Hardware, ClassesInOrderWithTheirDevices) {
  service.classes[L"Win32_ComputerSystem"] = {{L"ADA-PC", L"Win32_ComputerSystem.Name=\"ADA-PC\"", {}}};
  service.classes[L"Win32_Processor"] = {
      {L"x64 Family 6", L"Win32_Processor.DeviceID=\"CPU0\"", {{L"DeviceID", L"CPU0"}, {L"NumberOfCores", L"1"}}},
      {L"x64 Family 6", L"Win32_Processor.DeviceID=\"CPU1\"", {{L"DeviceID", L"CPU1"}, {L"NumberOfCores", L"2"}}},
  };
  service.classes[L"Win32_Printer"] = {{L"\\\\server\\laser", L"Win32_Printer.DeviceID=\"x\"", {}}};
  std::vector<std::size_t> visited;
  auto scan = ScanHardware([&](std::size_t i) { visited.push_back(i); });
  // One query for the computer and one for each of the 56 device classes; the callback runs for
  // the device classes alone.
  EXPECT_EQ(service.queries, 57);
  ASSERT_EQ(visited.size(), kDeviceClassCount);
  EXPECT_EQ(scan.computers, std::vector<std::wstring>{L"ADA-PC"});
  ASSERT_EQ(scan.classes.size(), 56u);
  EXPECT_EQ(scan.classes[0].nodeText, L"Processor");
  EXPECT_EQ(scan.classes[55].nodeText, L"TemperatureProbe");
  ASSERT_EQ(scan.classes[0].devices.size(), 2u);  // one caption, two devices
  EXPECT_EQ(scan.classes[44].devices[0].caption, L"\\\\server\\laser");
  // A class that the service knows nothing about keeps its place with an empty device list, which
  // is why the indexes 44 and 55 hold whatever was found.
  EXPECT_TRUE(scan.classes[1].devices.empty());

  // Each device keeps its own properties; a value of 1 is shown like any other.
  auto second = DeviceProperties(L"Win32_Processor", L"Win32_Processor.DeviceID=\"CPU1\"");
  EXPECT_EQ(second, (std::vector<std::pair<std::wstring, std::wstring>>{{L"DeviceID", L"CPU1"},
                                                                         {L"NumberOfCores", L"2"}}));
  auto first = DeviceProperties(L"Win32_Processor", L"Win32_Processor.DeviceID=\"CPU0\"");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1].second, L"1");
  // A path that matches no device and a class without entries both give an empty list.
  EXPECT_TRUE(DeviceProperties(L"Win32_Processor", L"gone").empty());
  EXPECT_TRUE(DeviceProperties(L"Win32_Nothing", L"").empty());
}

// Wine lists several devices under one instance path: each keeps its own
// properties, picked by its place among them.
TEST_F(Hardware, DevicesUnderOnePathAreShownApart) {
  // PathOccurrence counts the earlier devices with the same path: entry 3 has three before it and
  // gets 3. DeviceProperties takes that number as its third argument to pick among the equals.
  std::vector<DeviceInstance> same;
  for (int i = 0; i < 8; ++i)
    same.push_back({L"Wine PnP Device", L"Win32_PNPEntity.DeviceID=\"\"", {{L"DeviceID", L"dev" + std::to_wstring(i)}}});
  same.push_back({L"Other", L"Win32_PNPEntity.DeviceID=\"x\"", {{L"DeviceID", L"x"}}});
  service.classes[L"Win32_PNPEntity"] = same;
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(PathOccurrence(same, i), i);
    auto rows = DeviceProperties(L"Win32_PNPEntity", same[i].path, PathOccurrence(same, i));
    EXPECT_EQ(rows, (std::vector<std::pair<std::wstring, std::wstring>>{{L"DeviceID", L"dev" + std::to_wstring(i)}}));
  }
  // The ninth entry has a path of its own, so its count starts again at 0 although its index is 8.
  EXPECT_EQ(PathOccurrence(same, 8), 0u);
  EXPECT_EQ(DeviceProperties(L"Win32_PNPEntity", same[8].path, 0).size(), 1u);
  // Eight devices share the path, numbered 0 to 7, so 8 is just past the last one and finds
  // nothing.
  EXPECT_TRUE(DeviceProperties(L"Win32_PNPEntity", same[0].path, 8).empty());
}

// The fake holds no classes at all. Without a computer the result has no class nodes either, yet
// the callback still runs 56 times, so progress reaches its end.
TEST_F(Hardware, NoComputerGivesAnEmptyTreeAfterAFullWalk) {
  std::size_t visited = 0;
  auto scan = ScanHardware([&](std::size_t) { ++visited; });
  EXPECT_EQ(visited, kDeviceClassCount);
  EXPECT_TRUE(scan.computers.empty());
  EXPECT_TRUE(scan.classes.empty());
}

TEST(HardwareProgress, TwoAClassUpToAHundred) {
  // The progress is twice the index, held at 100: index 50 reaches it, and 56 would otherwise give
  // 112.
  EXPECT_EQ(ScanProgress(0), 0);
  EXPECT_EQ(ScanProgress(1), 2);
  EXPECT_EQ(ScanProgress(50), 100);
  EXPECT_EQ(ScanProgress(56), 100);
  EXPECT_EQ(kDeviceClassCount, 56u);
}

}  // namespace

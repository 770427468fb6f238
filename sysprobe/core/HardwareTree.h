#pragma once
// The device tree of the Hardware tab: the computer, then one node per
// device class in a fixed order, then one node per device, as the
// management-instrumentation service lists them.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/hardware.h"

inline constexpr std::wstring_view kDeviceClasses[] = {
    L"Win32_Processor", L"Win32_Keyboard", L"Win32_PointingDevice", L"Win32_CDROMDrive", L"Win32_DiskDrive",
    L"Win32_FloppyDrive", L"Win32_TapeDrive", L"Win32_1394Controller", L"Win32_BaseBoard",
    L"Win32_MotherboardDevice", L"Win32_BIOS", L"Win32_Bus", L"Win32_CacheMemory", L"Win32_FloppyController",
    L"Win32_IDEController", L"Win32_InfraredDevice", L"Win32_IRQResource", L"Win32_MemoryArray",
    L"Win32_MemoryDevice", L"Win32_OnBoardDevice", L"Win32_ParallelPort", L"Win32_PCMCIAController",
    L"Win32_PhysicalMemory", L"Win32_PhysicalMemoryArray", L"Win32_PNPEntity", L"Win32_PortConnector",
    L"Win32_PortResource", L"Win32_SCSIController", L"Win32_SerialPort", L"Win32_SerialPortConfiguration",
    L"Win32_SMBIOSMemory", L"Win32_SoundDevice", L"Win32_SystemEnclosure", L"Win32_SystemMemoryResource",
    L"Win32_SystemSlot", L"Win32_USBController", L"Win32_USBHub", L"Win32_NetworkAdapter",
    L"Win32_AssociatedBattery", L"Win32_Battery", L"Win32_CurrentProbe", L"Win32_PortableBattery",
    L"Win32_UninterruptiblePowerSupply", L"Win32_VoltageProbe", L"Win32_Printer", L"Win32_POTSModem",
    L"Win32_POTSModemToSerialPort", L"Win32_DesktopMonitor", L"Win32_DisplayConfiguration",
    L"Win32_DisplayControllerConfiguration", L"Win32_VideoConfiguration", L"Win32_VideoController", L"Win32_Fan",
    L"Win32_HeatPipe", L"Win32_Refrigeration", L"Win32_TemperatureProbe",
};
inline constexpr std::size_t kDeviceClassCount = std::size(kDeviceClasses);

struct HardwareClass {
  std::wstring_view className;  // "Win32_Processor"
  std::wstring nodeText;        // the class name less "Win32_"
  std::vector<platform::DeviceInstance> devices;
};

struct HardwareScanResult {
  std::vector<std::wstring> computers;  // one root per computer-system instance
  std::vector<HardwareClass> classes;   // empty when there is no computer to hang them on
};

// Asks the service for the computer and then each class in order, calling
// `beforeClass` with the class's index (from 0) before each query.
HardwareScanResult ScanHardware(const std::function<void(std::size_t)>& beforeClass);
// The progress bar's value after `classesDone` classes: 2 a class, at most 100.
int ScanProgress(std::size_t classesDone);

// The properties of the one device of `className` whose path is `path`, in
// the service's order; values that are empty are left out. Some systems
// (Wine) list several devices under one path: `occurrence` picks the n-th
// of them (from 0) in the service's order, as the scan listed them.
std::vector<std::pair<std::wstring, std::wstring>> DeviceProperties(std::wstring_view className,
                                                                    std::wstring_view path,
                                                                    std::size_t occurrence = 0);
// The occurrence of `devices[index]` among the devices of its path.
std::size_t PathOccurrence(const std::vector<platform::DeviceInstance>& devices, std::size_t index);

#pragma once
// sysprobe's one window: facts about the machine on five tabs (computer
// profile, system info, drives, processes, hardware), two savable text
// reports, and a processor-load meter.

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "forms/CommonControls.h"
#include "forms/Controls.h"
#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"
#include "forms/Timer.h"
#include "platform/machine.h"
#include "platform/probe.h"
#include "sysprobe/core/CpuMeter.h"
#include "sysprobe/core/HardwareTree.h"
#include "sysprobe/core/SystemInfo.h"

struct SysprobeProgram {
  std::vector<std::wstring> texts = std::vector<std::wstring>(1000);
  std::wstring folder;
};

class SysprobeForm : public forms::Form {
 public:
  explicit SysprobeForm(SysprobeProgram& program);

  // The start procedure's steps after the window is shown: the language
  // table, the window's texts, and the profile list in that language.
  void LoadLanguage();
  void ApplyCaptions();
  // The tab dispatch: what a click on the current tab does.
  void SSTab1_Click();
  void TAB1INFOS();
  void FillSystemInfo();
  void FillListview();
  void processeslisting();
  void SaveProfileLog();
  void SaveSystemInfoLog();
  void terminateprocess_Click();
  void Timer1_Timer();
  void RAMtimer_Timer();
  void showPagingFile();
  void cmdRefresh_Click();
  void trvComputer_NodeClick(forms::TreeView::Node node);
  // The fourteen rows of the System Info tab as they stand.
  InfoRows systemInfoRows() const;

  forms::FlexButtonControl FlexButton3, FlexButton4;  // close, minimise
  forms::TabStrip SSTab1;
  forms::DrawnFrame TabArea;
  // Tab 0: Computer Profile
  forms::ListBox List1;
  forms::TextBox Text2;
  forms::FlexButtonControl FlexButton1;
  // Tab 1: System Info
  std::array<forms::Label, 14> captionLabels, valueLabels;
  forms::Label Label17;
  forms::ProgressBar ProgressBar1;
  forms::FlexButtonControl FlexButton2;
  // Tab 2: Drives Space
  forms::ListView lvwHD;
  forms::FlexButtonControl Command2;
  // Tab 3: Processes
  forms::ListView LvW;
  forms::Label LabelProcesses, Processeslbl;
  forms::FlexButtonControl Command1, terminateprocess;
  forms::Label Label2, CPUPercentage;
  forms::ProgressBar ProgressBar2;
  // Tab 4: Hardware information; the frame holds the chosen device.
  forms::Label Label21;
  forms::TreeView trvComputer;
  forms::DrawnFrame fraProperties;
  forms::Label Label20;
  forms::TextBox txtDevice;
  forms::Label Label19;
  forms::ListView lsvProperties;
  forms::Button cmdRefresh;
  // The wait panel of a hardware scan, over whatever tab is current.
  forms::PictureBox picWait;
  forms::Label Label18;
  forms::ProgressBar prbDetecting;
  forms::Shape Shape2;

  forms::Timer Timer1, Timer2, Timer3, Timer4, RAMtimer;
  // Looks for the public address that a worker thread fetches.
  forms::Timer AddressTimer;
  // True while the public address is being fetched.
  bool AddressPending() const { return address_ != nullptr; }

  // Rows of the System Info tab, by name.
  enum Row { Processor, Processors, SystemDrive, WanAddress, LocalAddress, Screen, Windows, Ram, RamFree,
             PagingTotal, PagingFree, Programs, Printer, DirectX };

 protected:
  void onLoad() override;

 private:
  void place();
  void showTab();
  const std::wstring& T(int entry) const { return program_.texts[static_cast<std::size_t>(entry)]; }

  void AddressTimer_Timer();

  // What the worker that fetches the public address hands over. The
  // worker keeps its own share, so a window that closes first does not
  // wait for the page.
  struct AddressFetch {
    std::mutex lock;
    bool done = false;
    std::optional<std::wstring> address;
  };
  std::shared_ptr<AddressFetch> address_;

  SysprobeProgram& program_;
  std::map<int, std::vector<forms::Control*>> pages_;
  std::vector<platform::ProcessEntry> listed_;
  CpuMeter cpu_;
  bool drivesFilled_ = false;
  bool scanning_ = false;
  struct DeviceRef {
    std::wstring className, path, caption;
    std::size_t occurrence = 0;  // among the devices listed under the same path
  };
  std::map<forms::TreeView::Node, DeviceRef> devices_;

 public:
  // The device of a node of the tree; nullptr for the computer and the classes.
  const DeviceRef* deviceOf(forms::TreeView::Node node) const {
    auto it = devices_.find(node);
    return it == devices_.end() ? nullptr : &it->second;
  }
  std::wstring lastReport_;
};

int RunSysprobeProgram();

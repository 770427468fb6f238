// diskscrub's entry point: the splash window, the language (which builds
// the main window behind the splash when it loads), then the window loop
// until the main window closes.
#include <windows.h>

#include "diskscrub/Form1_win32.h"
#include "diskscrub/Form4_win32.h"
#include "diskscrub/core/FixedTexts.h"
#include "diskscrub/core/Globals.h"
#include "platform/system.h"
#include "platform/ui.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  DiskScrub::ProgramFolder = platform::system().folder(platform::Folder::ProgramFolder);
  platform::setDefaultMessageTitle(std::wstring(FixedTexts::WindowTitle));
  // Esc and the access keys work during a scan too.
  forms::routeCorePumpThroughForms();
  Form1 main;
  Form4 splash(main);
  splash.show();
  DiskScrub::LoadStartupLanguage([&] {
    if (!main.loaded())
      main.load();
    else
      main.ApplyMainFormLanguage();
  });
  forms::run(main, false);
  return 0;
}

// Times diskscrub's folder walk with all 55 built-in junk patterns over a
// generated tree (200,000 files by default, one in eight of them junk),
// then GNU find over the same tree with the same patterns (-iname, the
// walker's "#" written as [0-9]), and prints both, their ratio and the hit
// counts, which must agree.
//
//   bench_folder_walk [files=200000] [files per folder=500]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "diskscrub/core/JunkPatterns.h"
#include "diskscrub/core/cScanDirectories.h"
#include "platform/host.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// find's -iname takes the same "*", "?" and sets; "#" is a digit.
std::string findPattern(std::wstring_view pattern) {
  std::string out;
  for (wchar_t c : pattern) {
    if (c == L'#')
      out += "[0-9]";
    else
      out += static_cast<char>(c);
  }
  return out;
}

std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  const long total = argc > 1 ? std::atol(argv[1]) : 200000;
  const long perFolder = argc > 2 ? std::atol(argv[2]) : 500;
  const fs::path root = fs::temp_directory_path() / ("zt_bench_walk_" + std::to_string(::getpid()));
  fs::remove_all(root);

  // The tree: folders of perFolder files in groups of ten below the root.
  const char* junk[] = {"a.tmp", "b.bak", "c.old", "~d.doc", "e.chk", "f.dmp", "thumbs.db", "g.??$"};
  const char* plain[] = {".txt", ".dll", ".exe", ".jpg", ".doc", ".ini", ".log"};
  long made = 0, junkMade = 0;
  for (long folder = 0; made < total; ++folder) {
    fs::path dir = root / ("group" + std::to_string(folder / 10)) / ("folder" + std::to_string(folder));
    fs::create_directories(dir);
    for (long i = 0; i < perFolder && made < total; ++i, ++made) {
      std::string name;
      if (made % 8 == 0) {
        std::string j = junk[(made / 8) % 8];
        if (j == "g.??$") j = "g.ab$";
        name = std::to_string(made) + "_" + j;
        ++junkMade;
      } else {
        name = "file" + std::to_string(made) + plain[made % 7];
      }
      std::ofstream(dir / name);
    }
  }
  std::printf("tree: %ld files (%ld junk by name) in %s\n", made, junkMade, root.c_str());

  platform::host::mappedFiles().mapDrive(L'B', root);
  std::wstring filter = JunkPatterns::BuiltInText(std::vector<bool>(JunkPatterns::kRows, true));
  cScanDirectories walker;
  long hits = 0;
  walker.CurrentFile = [&](const std::wstring&, const std::wstring&, bool&) { ++hits; };
  auto start = Clock::now();
  walker.BeginScanning(L"B:", filter);
  double walk = seconds(Clock::now() - start);

  std::string command = "find " + shellQuoted(root.string()) + " -type f \\(";
  bool first = true;
  for (auto& row : JunkPatterns::kBuiltIn) {
    command += std::string(first ? " " : " -o ") + "-iname " + shellQuoted(findPattern(row.pattern));
    first = false;
  }
  command += " \\) | wc -l";
  start = Clock::now();
  long found = -1;
  if (FILE* p = popen(command.c_str(), "r")) {
    if (std::fscanf(p, "%ld", &found) != 1) found = -1;
    pclose(p);
  }
  double find = seconds(Clock::now() - start);

  std::printf("walker: %ld hits in %ld folders, %.3f s (%.0f files/s)\n", hits, static_cast<long>(walker.TotalFolders()),
              walk, made / walk);
  std::printf("find:   %ld hits, %.3f s (%.0f files/s)\n", found, find, made / find);
  std::printf("ratio walker/find: %.2f\n", walk / find);
  if (hits != found) std::printf("the hit counts differ!\n");
  fs::remove_all(root);
  return hits == found ? 0 : 1;
}

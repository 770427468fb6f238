// Shreds files of 64 MiB and 1 GiB with one and with three passes, once
// through the engine and once through GNU `shred -n <passes> -u`, on the
// same disk, and prints both times and throughputs (bytes overwritten per
// second, all passes) and their ratio. Each file is written anew before
// each run and flushed, so both start from the same state.
//
//   bench_shred [folder]     (default: a folder under /var/tmp, on disk)

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fileshred/core/clsShredder.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

void makeFile(const fs::path& path, std::uint64_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char> block(1 << 20, 'x');
  for (std::uint64_t done = 0; done < size; done += block.size())
    if (::write(fd, block.data(), block.size()) < 0) std::perror("write");
  ::fsync(fd);
  ::close(fd);
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path("/var/tmp") / ("bench_shred_" + std::to_string(::getpid()));
  fs::create_directories(root);
  platform::host::mappedFiles().mapDrive(L'S', root);
  if (std::system("shred --version >/dev/null 2>&1") != 0) std::printf("GNU shred is missing: only the engine runs\n");

  std::printf("%-18s %10s %10s %12s %12s %8s\n", "size, passes", "engine s", "shred s", "engine MB/s", "shred MB/s",
              "ratio");
  for (int passes : {1, 3}) {
    for (std::uint64_t mib : {64ull, 1024ull}) {
      const std::uint64_t size = mib << 20;
      const fs::path file = root / "victim.bin";
      const double megabytes = static_cast<double>(size) * passes / 1e6;

      makeFile(file, size);
      clsShredder engine;
      engine.p_SourceFile = L"S:\\victim.bin";
      engine.p_Passes = passes;
      auto start = std::chrono::steady_clock::now();
      ShredOutcome outcome = engine.File_Shred();
      double ours = seconds(start);
      if (outcome != ShredOutcome::Shredded) std::printf("engine: %ls\n", OutcomeText(outcome).c_str());

      makeFile(file, size);
      start = std::chrono::steady_clock::now();
      std::string command = "shred -n " + std::to_string(passes) + " -u '" + file.string() + "'";
      int rc = std::system(command.c_str());
      double theirs = seconds(start);
      if (rc != 0) std::printf("shred failed (%d)\n", rc);

      std::printf("%-18s %10.2f %10.2f %12.1f %12.1f %8.2f\n",
                  (std::to_string(mib) + " MiB, " + std::to_string(passes)).c_str(), ours, theirs, megabytes / ours,
                  megabytes / theirs, theirs / ours);
    }
  }
  std::printf("ratio: engine throughput / shred throughput (above 1: the engine is faster; goal: >= 0.8)\n");
  fs::remove_all(root);
  return 0;
}

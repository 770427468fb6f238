// Shreds files of 64 MiB and 1 GiB with three passes, once through the
// engine and once through GNU `shred -n 3 -u`, on the same disk, and prints
// both throughputs (bytes overwritten per second, all passes) and their
// ratio. Each file is written anew before each run and flushed, so both
// start from the same state.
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

constexpr int kPasses = 3;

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

  std::printf("%-8s %14s %14s %8s\n", "size", "engine MB/s", "shred MB/s", "ratio");
  for (std::uint64_t mib : {64ull, 1024ull}) {
    const std::uint64_t size = mib << 20;
    const fs::path file = root / "victim.bin";
    const double megabytes = static_cast<double>(size) * kPasses / 1e6;

    makeFile(file, size);
    clsShredder engine;
    engine.p_SourceFile = L"S:\\victim.bin";
    engine.p_Passes = kPasses;
    auto start = std::chrono::steady_clock::now();
    ShredOutcome outcome = engine.File_Shred();
    double ours = seconds(start);
    if (outcome != ShredOutcome::Shredded) std::printf("engine: %ls\n", OutcomeText(outcome).c_str());

    makeFile(file, size);
    start = std::chrono::steady_clock::now();
    std::string command = "shred -n 3 -u '" + file.string() + "'";
    int rc = std::system(command.c_str());
    double theirs = seconds(start);
    if (rc != 0) std::printf("shred failed (%d)\n", rc);

    std::printf("%-8s %14.1f %14.1f %8.2f\n", (std::to_string(mib) + " MiB").c_str(), megabytes / ours,
                megabytes / theirs, theirs / ours);
  }
  std::printf("ratio: engine throughput / shred throughput (above 1: the engine is faster)\n");
  fs::remove_all(root);
  return 0;
}

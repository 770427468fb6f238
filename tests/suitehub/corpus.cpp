/*
 * Finds embedded files by exact name and joins each entry of the embedded list to its picture and
 * its pixels. The spans point into the built-in arrays, so nothing is copied or freed.
 */
#include "corpus.h"

#include <sstream>

namespace corpus {

std::span<const std::byte> file(std::string_view name) {
  for (std::size_t i = 0; i < kFileCount; ++i)
    if (name == kFiles[i].name) return std::as_bytes(std::span(kFiles[i].data, kFiles[i].size));
  return {};
}

std::vector<Reference> references() {
  auto list = file("corpus.txt");
  std::istringstream in(std::string(reinterpret_cast<const char*>(list.data()), list.size()));
  std::vector<Reference> out;
  Reference r;
  // Stops at the first entry that lacks a name or one of its two numbers.
  while (in >> r.name >> r.width >> r.height) {
    r.picture = file(r.name);
    r.rgba = file(r.name + ".rgba");
    out.push_back(r);
  }
  return out;
}

}  // namespace corpus

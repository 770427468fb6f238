#pragma once
// The picture corpus (made by tools/make_image_corpus.py), built into the
// test programs.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corpus {

struct EmbeddedFile {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};
extern const EmbeddedFile kFiles[];
extern const std::size_t kFileCount;

// The bytes of one corpus file; empty when there is none of that name.
std::span<const std::byte> file(std::string_view name);

// A picture with ImageMagick's pixels for it: straight RGBA, top row first.
struct Reference {
  std::string name;
  int width = 0, height = 0;
  std::span<const std::byte> picture, rgba;
};
std::vector<Reference> references();

}  // namespace corpus

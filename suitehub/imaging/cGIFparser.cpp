/*
 * Walks the blocks of a GIF, decodes its images to colour indexes and turns one into pixels.
 * walkGif serves both entry points: ReadGifFrames takes the frames it found, while LoadStream asks
 * for one and uses the verdict to decide whether the data count as a GIF. For each image,
 * decodeLzw expands the sub-blocks and reports where they end, deinterlace sorts the rows if
 * needed, and the frame joins the list; FrameToDIB maps indexes through the colour table.
 */
#include "suitehub/imaging/cGIFparser.h"

#include <algorithm>
#include <cctype>

#include "suitehub/imaging/modParsers.h"

namespace imaging {
namespace {

// Skips data sub-blocks from `pos`; the position after the ending 0 byte,
// or 0 when the data end first.
std::size_t skipSubBlocks(ByteView v, std::size_t pos) {
  while (v.has(pos, 1)) {
    std::uint8_t len = v.u8(pos);
    if (len == 0) return pos + 1;
    pos += 1 + std::size_t(len);
  }
  return 0;
}

// Decodes GIF LZW data (sub-blocks from `pos`) into `out`, which has the
// frame's size. Data that end early leave the rest of `out` at index 0.
bool decodeLzw(ByteView v, std::size_t pos, int minCodeSize, std::vector<std::uint8_t>& out, std::size_t& end) {
  if (minCodeSize < 2 || minCodeSize > 8) return false;
  const int clear = 1 << minCodeSize, endCode = clear + 1;
  // A string is a chain: suffix holds its last byte, prefix the code of the rest, 0xFFFF ends it,
  // and first saves walking the chain for its first byte. The stack has one place more than the
  // table, for a code used while it is being defined.
  std::uint16_t prefix[4096];
  std::uint8_t suffix[4096], first[4096], stack[4097];
  for (int i = 0; i < clear; ++i) {
    prefix[i] = 0xFFFF;
    suffix[i] = first[i] = std::uint8_t(i);
  }
  // With a minimum size of 2, codes 0 to 3 are colours, 4 clears, 5 ends, 6 is the first free one,
  // and codes start 3 bits wide.
  int codeSize = minCodeSize + 1, next = clear + 2, previous = -1;
  std::uint32_t bits = 0;
  int held = 0;
  std::size_t written = 0;
  bool finished = false;
  // After the end code the remaining sub-blocks are still stepped over, so that end lies behind
  // the closing 0 byte.
  while (v.has(pos, 1)) {
    std::uint8_t len = v.u8(pos++);
    if (len == 0) {
      end = pos;
      return true;
    }
    if (!v.has(pos, len)) return false;
    for (std::size_t k = 0; k < len && !finished; ++k) {
      bits |= std::uint32_t(v.u8(pos + k)) << held;
      held += 8;
      while (held >= codeSize && !finished) {
        int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        held -= codeSize;
        if (code == clear) {
          codeSize = minCodeSize + 1;
          next = clear + 2;
          previous = -1;
          continue;
        }
        if (code == endCode) {
          finished = true;
          break;
        }
        int top = 0, walk;
        std::uint8_t firstByte;
        if (previous < 0) {
          // The first code after a clear must be a plain colour and defines no string, for there
          // is no previous one to extend.
          if (code >= clear) return false;
          stack[top++] = std::uint8_t(code);
          firstByte = std::uint8_t(code);
        } else {
          if (code > next || (code == next && next >= 4096)) return false;
          // With a minimum size of 2, code 1 followed by 6 meets 6 before it exists; it stands for
          // the bytes 1 1.
          if (code == next) {
            // The code being defined: the previous string and its own first byte.
            firstByte = first[previous];
            stack[top++] = firstByte;
            walk = previous;
          } else {
            firstByte = first[code];
            walk = code;
          }
          // The chain runs from last byte to first; the stack turns it round.
          while (walk != 0xFFFF && top < 4097) {
            stack[top++] = suffix[walk];
            walk = prefix[walk];
          }
          // A full table takes no more strings, and codes stay 12 bits wide until a clear. Before
          // that, the width grows once the next free code needs it: from 3 to 4 bits when next
          // reaches 8.
          if (next < 4096) {
            prefix[next] = std::uint16_t(previous);
            suffix[next] = firstByte;
            first[next] = first[previous];
            ++next;
            if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
          }
        }
        previous = code;
        while (top > 0 && written < out.size()) out[written++] = stack[--top];
      }
    }
    pos += len;
  }
  return false;
}

// Row order of an interlaced image: every 8th row from 0, every 8th from
// 4, every 4th from 2, every 2nd from 1.
void deinterlace(GifFrame& frame) {
  std::vector<std::uint8_t> rows(frame.indexes.size());
  std::size_t w = std::size_t(frame.width), source = 0;
  static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  // Ten rows are stored in the order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9. Each row occurs once, so source
  // stays within the frame.
  for (int p = 0; p < 4; ++p)
    for (std::int32_t y = kStart[p]; y < frame.height; y += kStep[p], ++source)
      std::copy_n(frame.indexes.begin() + source * w, w, rows.begin() + std::size_t(y) * w);
  frame.indexes.swap(rows);
}

// NotGif lets the next reader try; Damaged still claims the data, and frames stored before the
// damage remain. Complete also covers a walk that stopped at the frame or memory limit with frames
// in hand.
enum class Walk { NotGif, Complete, Damaged };

Walk walkGif(ByteView v, GifFile& out, std::size_t maxFrames) {
  static constexpr char kSig[2][7] = {"gif89a", "gif87a"};
  if (!v.has(0, 13)) return Walk::NotGif;
  bool sigOk = false;
  for (auto& sig : kSig) {
    bool same = true;
    for (int i = 0; i < 6; ++i) same = same && std::tolower(v.u8(i)) == sig[i];
    sigOk = sigOk || same;
  }
  if (!sigOk) return Walk::NotGif;
  out.screenWidth = v.le16(6);
  out.screenHeight = v.le16(8);
  std::uint8_t packed = v.u8(10);
  std::size_t pos = 13;
  std::vector<std::uint8_t> global;
  if (packed & 0x80) {
    // The low three bits give the table size as a power of two: 7 means 256 colours, 768 bytes.
    std::size_t entries = std::size_t(2) << (packed & 7);
    if (!v.has(13, entries * 3)) return Walk::NotGif;
    global.assign(v.data() + 13, v.data() + 13 + entries * 3);
    pos += entries * 3;
  }
  // A graphic control extension speaks for the next image only; its values wait here and are reset
  // once that image is stored.
  int transparent = -1, disposal = 0, delay = 0;
  std::uint64_t heldBytes = 0;
  while (out.frames.size() < maxFrames) {
    std::uint8_t b = v.u8(pos);
    if (!v.has(pos, 1)) break;
    if (b == 0) {
      ++pos;
      continue;
    }
    if (b == 0x21) {
      std::uint8_t label = v.u8(pos + 1);
      if (label == 0xF9 && v.has(pos + 2, 6)) {
        std::uint8_t flags = v.u8(pos + 3);
        transparent = (flags & 1) ? v.u8(pos + 6) : -1;
        disposal = (flags >> 2) & 7;
        delay = v.le16(pos + 4);
      }
      std::size_t after = skipSubBlocks(v, pos + 2);
      if (!after) break;
      pos = after;
      continue;
    }
    // The trailer, or a byte that starts no known block, ends the walk without spoiling the frames
    // so far.
    if (b != 0x2C) break;
    if (!v.has(pos, 11)) return out.frames.empty() ? Walk::NotGif : Walk::Damaged;
    GifFrame frame;
    frame.left = v.le16(pos + 1);
    frame.top = v.le16(pos + 3);
    frame.width = v.le16(pos + 5);
    frame.height = v.le16(pos + 7);
    frame.transparentIndex = transparent;
    frame.disposal = disposal;
    frame.delayCentiseconds = delay;
    std::uint8_t imagePacked = v.u8(pos + 9);
    pos += 10;
    if (imagePacked & 0x80) {
      std::size_t entries = std::size_t(2) << (imagePacked & 7);
      if (!v.has(pos, entries * 3)) return out.frames.empty() ? Walk::NotGif : Walk::Damaged;
      frame.colours.assign(v.data() + pos, v.data() + pos + entries * 3);
      pos += entries * 3;
    } else {
      frame.colours = global;
    }
    if (frame.colours.empty()) return out.frames.empty() ? Walk::NotGif : Walk::Damaged;
    if (!PictureSizeAllowed(frame.width, frame.height)) return Walk::Damaged;
    // All frames together stay within the decoders' memory limit.
    std::uint64_t frameBytes = std::uint64_t(frame.width) * std::uint64_t(frame.height);
    if (heldBytes + frameBytes > kMaxDecodedBytes) return out.frames.empty() ? Walk::Damaged : Walk::Complete;
    heldBytes += frameBytes;
    frame.indexes.assign(std::size_t(frame.width) * std::size_t(frame.height), 0);
    std::size_t end = 0;
    if (!decodeLzw(v, pos + 1, v.u8(pos), frame.indexes, end)) return Walk::Damaged;
    if (imagePacked & 0x40) deinterlace(frame);
    // Stored only after decoding succeeded, so a damaged image leaves no partial frame.
    out.frames.push_back(std::move(frame));
    pos = end;
    transparent = -1;
    disposal = delay = 0;
  }
  return out.frames.empty() ? Walk::NotGif : Walk::Complete;
}

}  // namespace

bool ReadGifFrames(std::span<const std::byte> gif, GifFile& out, std::size_t maxFrames) {
  out = {};
  walkGif(ByteView(gif), out, maxFrames);
  return !out.frames.empty();
}

bool FrameToDIB(const GifFrame& frame, cAlphaDIB& dib) {
  // The fresh picture is all zero, which is what the transparent pixels skipped below must be.
  if (!dib.InitializeDIB(frame.width, frame.height)) return false;
  std::size_t entries = frame.colours.size() / 3;
  for (std::int32_t y = 0; y < frame.height; ++y) {
    std::uint8_t* out = dib.topRow(y);
    const std::uint8_t* in = frame.indexes.data() + std::size_t(y) * std::size_t(frame.width);
    for (std::int32_t x = 0; x < frame.width; ++x, out += 4) {
      int index = in[x];
      if (index == frame.transparentIndex) continue;
      // An index past the colour table draws black, as other decoders do.
      if (std::size_t(index) < entries) {
        out[0] = frame.colours[index * 3 + 2];
        out[1] = frame.colours[index * 3 + 1];
        out[2] = frame.colours[index * 3];
      }
      out[3] = 255;
    }
  }
  dib.setAlpha(frame.transparentIndex >= 0);
  dib.setImageType(kGif);
  return true;
}

bool cGIFparser::LoadStream(std::span<const std::byte> gif, cAlphaDIB& dib) {
  GifFile file;
  Walk result = walkGif(ByteView(gif), file, 1);
  if (result == Walk::NotGif && file.frames.empty()) {
    // A GIF that breaks off inside its first image is still a GIF: it ends
    // the load, without a picture.
    return false;
  }
  // From here the data count as a GIF even without a frame, and the true answer keeps the
  // remaining readers off them.
  dib.DestroyDIB();
  if (!file.frames.empty()) FrameToDIB(file.frames.front(), dib);
  return true;
}

}  // namespace imaging

/*
 * Keeps a registry in memory as a tree of nodes under the predefined roots. Opening or creating a
 * key goes through resolve, which walks the path from a root or an open handle, and openHandle
 * then puts a shared pointer to the node into a slot; ownerOf turns the handle back into that node
 * for later calls. A deleted key leaves the tree at once but lives on, marked deleted, until its
 * last handle closes. The key enumerated last and the value read last are remembered as hints that
 * shorten the next lookup.
 */
#include <algorithm>

#include "platform/host.h"
#include "platform/regfile.h"
#include "platform/textcase.h"

namespace platform::host {

namespace {

// Names compare as the registry orders and finds them: upper-cased, so
// that one comparison of the stored upper-cased name answers for every
// spelling.
void upperInto(std::wstring_view name, std::wstring& out) {
  out.resize(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    wchar_t c = name[i];
    out[i] = c < 0x80 ? ((c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c) : toUpperChar(c);
  }
}

// Handles: the slot's index in the low bits, how often the slot was
// reused above them, times four (as Windows handles), above the first page.
constexpr RegHandle kFirstHandle = 0x1000;
// With eight-byte handles the index has 32 bits and the generation 64 - 4 - 32 = 28; with
// four-byte ones they have 20 and 8.
constexpr unsigned kIndexBits = sizeof(RegHandle) >= 8 ? 32 : 20;
// Two bits for the factor four, one so that no handle reaches the
// predefined roots.
constexpr unsigned kGenerationBits = sizeof(RegHandle) * 8 - 4 - kIndexBits;
constexpr RegHandle kIndexMask = (RegHandle{1} << kIndexBits) - 1;
constexpr std::uint32_t kGenerationMask = static_cast<std::uint32_t>((RegHandle{1} << kGenerationBits) - 1);

}  // namespace

// One key. Nodes own their subkeys and the link to the parent is weak, since two strong links
// would keep each other alive for good.
struct MemoryRegistry::Node {
  struct Value {
    std::wstring name;
    RegValueData data;
  };

  std::wstring name;
  std::wstring upper;  // the name upper-cased, the order of subkeys
  std::weak_ptr<Node> parent;
  std::vector<std::shared_ptr<Node>> subkeys;  // sorted by upper-cased name
  std::vector<Value> values;                   // in creation order
  bool deleted = false;
  // Looked at by resolve alone, so a handle opened earlier still reads and enumerates.
  bool denied = false;

  // Where a subkey of that upper-cased name is, or would go.
  std::vector<std::shared_ptr<Node>>::iterator place(std::wstring_view upperName) {
    return std::lower_bound(subkeys.begin(), subkeys.end(), upperName,
                            [](const std::shared_ptr<Node>& s, std::wstring_view x) { return s->upper < x; });
  }
  // The value of that name, in any case; `hint` is where to look first.
  Value* value(std::wstring_view name, std::size_t hint = 0) {
    // The hint is tested for range and name, so a wrong one costs time but never gives a wrong
    // value. The pointer returned holds only until values changes.
    if (hint < values.size() && equalsNoCase(values[hint].name, name)) return &values[hint];
    for (auto& v : values)
      if (equalsNoCase(v.name, name)) return &v;
    return nullptr;
  }
};

MemoryRegistry::MemoryRegistry() { clear(); }
MemoryRegistry::~MemoryRegistry() = default;

void MemoryRegistry::clear() {
  // Handles still open become invalid.
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].node) {
      slots_[i].node->deleted = true;
      release(i);
    }
  for (RegHandle r = kHkeyClassesRoot; r <= kHkeyDynData; ++r) {
    auto n = std::make_shared<Node>();
    n->name = rootName(r);
    n->upper = toUpper(n->name);
    roots_[r - kHkeyClassesRoot] = n;
  }
}

const std::shared_ptr<MemoryRegistry::Node>* MemoryRegistry::ownerOf(RegHandle h) const {
  if (isPredefinedRoot(h)) return &roots_[h - kHkeyClassesRoot];
  if (h < kFirstHandle || (h - kFirstHandle) % 4) return nullptr;
  // Undoes openHandle. Slot 2 reused once, with 32 index bits, is 0x1000 + 4 * 0x100000002 =
  // 0x400001008; taking off 0x1000 and dividing by 4 gives 0x100000002 back, so index 2 and
  // generation 1.
  RegHandle v = (h - kFirstHandle) / 4;
  RegHandle index = v & kIndexMask;
  if (index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[index];
  return slot.node && slot.generation == (v >> kIndexBits) ? &slot.node : nullptr;
}

MemoryRegistry::Node* MemoryRegistry::nodeOf(RegHandle h) const {
  auto* owner = ownerOf(h);
  return owner ? owner->get() : nullptr;
}

void MemoryRegistry::release(std::size_t index) {
  Slot& slot = slots_[index];
  slot.node.reset();
  // The new count makes the handle given out for this slot invalid once the slot is used again;
  // the mask lets the count wrap to 0 within its bits.
  slot.generation = (slot.generation + 1) & kGenerationMask;
  freeSlots_.push_back(static_cast<std::uint32_t>(index));
  --openHandles_;
}

// The owner comes by value because resolve may have returned a pointer into slots_ itself, as it
// does for an open handle with an empty path, and emplace_back can move that table.
RegHandle MemoryRegistry::openHandle(std::shared_ptr<Node> owner) {
  std::size_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = slots_.size();
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.node = std::move(owner);
  ++openHandles_;
  return kFirstHandle + 4 * ((RegHandle{slot.generation} << kIndexBits) | index);
}

const std::shared_ptr<MemoryRegistry::Node>* MemoryRegistry::resolve(RegHandle parent, std::wstring_view path,
                                                                     bool create, long& rc, bool honourDenied) {
  const std::shared_ptr<Node>* owner = ownerOf(parent);
  if (!owner) {
    rc = kErrorInvalidHandle;
    return nullptr;
  }
  Node* node = owner->get();
  if (node->deleted) {
    rc = kErrorKeyDeleted;
    return nullptr;
  }
  std::size_t pos = 0;
  // A single trailing backslash ends the loop here: "A\" finds A. A leading or doubled one gives
  // an empty name below and answers kErrorFileNotFound.
  while (pos < path.size()) {
    auto end = path.find(L'\\', pos);
    if (end == std::wstring_view::npos) end = path.size();
    std::wstring_view part = path.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty()) {
      if (end == path.size()) break;
      rc = kErrorFileNotFound;
      return nullptr;
    }
    // Tested before going down, so a path cannot lead through a denied key; the key at which the
    // path ends is tested after the loop.
    if (honourDenied && node->denied) {
      rc = kErrorAccessDenied;
      return nullptr;
    }
    // A walk opens the subkey that it has just enumerated (its name still
    // at hand): try that one before looking it up.
    auto at = node->subkeys.end();
    // lastEnumerated_ may be the address of a key long gone that another now uses. The hint still
    // cannot mislead: the index is checked against this node and the name is compared.
    if (node == lastEnumerated_ && lastIndex_ < node->subkeys.size() &&
        equalsNoCase(node->subkeys[lastIndex_]->name, part)) {
      at = node->subkeys.begin() + static_cast<std::ptrdiff_t>(lastIndex_);
    } else {
      upperInto(part, folded_);
      at = node->place(folded_);
      if (at != node->subkeys.end() && (*at)->upper != folded_) at = node->subkeys.end();
    }
    if (at == node->subkeys.end()) {
      if (!create) {
        rc = kErrorFileNotFound;
        return nullptr;
      }
      // folded_ holds this part here, because only the lookup branch can end without a match. The
      // new key keeps the caller's spelling and goes in at its sorted place, on which place()
      // relies.
      auto next = std::make_shared<Node>();
      next->name = part;
      next->upper = folded_;
      next->parent = *owner;
      at = node->subkeys.insert(node->place(folded_), std::move(next));
    }
    owner = &*at;
    node = owner->get();
  }
  if (honourDenied && node->denied) {
    rc = kErrorAccessDenied;
    return nullptr;
  }
  rc = kErrorSuccess;
  return owner;
}

long MemoryRegistry::openKey(RegHandle parent, std::wstring_view path, RegAccess, RegHandle& out) {
  out = 0;
  long rc;
  auto* owner = resolve(parent, path, false, rc);
  if (!owner) return rc;
  out = openHandle(*owner);
  return kErrorSuccess;
}

long MemoryRegistry::createKey(RegHandle parent, std::wstring_view path, RegHandle& out) {
  out = 0;
  long rc;
  auto* owner = resolve(parent, path, true, rc);
  if (!owner) return rc;
  out = openHandle(*owner);
  return kErrorSuccess;
}

long MemoryRegistry::closeKey(RegHandle key) {
  if (isPredefinedRoot(key)) return kErrorSuccess;
  if (!ownerOf(key)) return kErrorInvalidHandle;
  release(static_cast<std::size_t>(((key - kFirstHandle) / 4) & kIndexMask));
  return kErrorSuccess;
}

long MemoryRegistry::enumKey(RegHandle key, std::uint32_t index, std::size_t maxNameChars, std::wstring& name) {
  Node* node = nodeOf(key);
  if (!node) return kErrorInvalidHandle;
  if (node->deleted) return kErrorKeyDeleted;
  // Indexes follow the sorted order, so creating or deleting a subkey during a walk shifts those
  // behind it.
  if (index >= node->subkeys.size()) return kErrorNoMoreItems;
  const auto& n = node->subkeys[index]->name;
  if (n.size() > maxNameChars) return kErrorMoreData;
  name = n;
  lastEnumerated_ = node;
  lastIndex_ = index;
  return kErrorSuccess;
}

long MemoryRegistry::enumValue(RegHandle key, std::uint32_t index, std::size_t maxNameChars, std::wstring& name,
                               RegValueData& value) {
  Node* node = nodeOf(key);
  if (!node) return kErrorInvalidHandle;
  if (node->deleted) return kErrorKeyDeleted;
  if (index >= node->values.size()) return kErrorNoMoreItems;
  const auto& v = node->values[index];
  if (v.name.size() > maxNameChars) return kErrorMoreData;
  name = v.name;
  value.type = v.data.type;
  value.data.assign(v.data.data.begin(), v.data.data.end());
  return kErrorSuccess;
}

long MemoryRegistry::queryValue(RegHandle key, std::wstring_view name, RegValueData& value, bool wantData) {
  Node* node = nodeOf(key);
  if (!node) return kErrorInvalidHandle;
  if (node->deleted) return kErrorKeyDeleted;
  // Values are often read in their own order: try the one after the value
  // read last first.
  auto* v = node->value(name, node == lastQueried_ ? lastValue_ + 1 : 0);
  if (!v) return kErrorFileNotFound;
  lastQueried_ = node;
  // With values A, B, C, reading A stores 0, so a read of B looks at index 1 first and finds it
  // without a scan.
  lastValue_ = static_cast<std::size_t>(v - node->values.data());
  value.type = v->data.type;
  if (wantData)
    value.data.assign(v->data.data.begin(), v->data.data.end());
  else
    value.data.clear();
  return kErrorSuccess;
}

long MemoryRegistry::setValue(RegHandle key, std::wstring_view name, std::uint32_t type,
                              std::span<const std::byte> data) {
  Node* node = nodeOf(key);
  if (!node) return kErrorInvalidHandle;
  if (node->deleted) return kErrorKeyDeleted;
  // Windows keeps no values directly in most roots' own keys but allows
  // them; the host does the same.
  if (auto* v = node->value(name)) {
    // An existing value keeps its place and the spelling of its name; only type and data change.
    v->data.type = type;
    v->data.data.assign(data.begin(), data.end());
    return kErrorSuccess;
  }
  node->values.push_back({std::wstring(name), RegValueData{type, {data.begin(), data.end()}}});
  return kErrorSuccess;
}

long MemoryRegistry::deleteValue(RegHandle key, std::wstring_view name) {
  Node* node = nodeOf(key);
  if (!node) return kErrorInvalidHandle;
  if (node->deleted) return kErrorKeyDeleted;
  auto* v = node->value(name);
  if (!v) return kErrorFileNotFound;
  // Later values move down by one, so a walk that deletes value i finds the next one at i again.
  node->values.erase(node->values.begin() + (v - node->values.data()));
  return kErrorSuccess;
}

long MemoryRegistry::deleteKey(RegHandle parent, std::wstring_view path) {
  long rc;
  auto* owner = resolve(parent, path, false, rc);
  if (!owner) return rc;
  Node* node = owner->get();
  auto up = node->parent.lock();
  if (!up) return kErrorAccessDenied;  // a root
  if (!node->subkeys.empty()) return kErrorAccessDenied;
  // Marked before the erase, which may drop the last owner and free the node.
  node->deleted = true;
  up->subkeys.erase(up->place(node->upper));
  return kErrorSuccess;
}

bool MemoryRegistry::loadText(std::wstring_view regText) {
  auto file = parseRegFile(regText);
  // Applied even when the parser found errors, so a false answer can leave the registry changed.
  int failures = applyRegFile(file, *this);
  return file.errors.empty() && failures == 0;
}

std::wstring MemoryRegistry::saveText() {
  std::wstring text = L"REGEDIT4\r\n\r\n";
  for (RegHandle root = kHkeyClassesRoot; root <= kHkeyDynData; ++root) {
    std::wstring name;
    for (std::uint32_t i = 0; enumKey(root, i, 255, name) == kErrorSuccess; ++i) text += exportTree(root, name, *this);
  }
  return text;
}

void MemoryRegistry::denyAccess(RegHandle root, std::wstring_view path, bool deny) {
  long rc;
  // The key is created when missing, and denied keys are passed on the way, or a denial could not
  // be lifted again.
  if (auto* owner = resolve(root, path, true, rc, false)) (*owner)->denied = deny;
}

std::size_t MemoryRegistry::openHandleCount() const { return openHandles_; }

}  // namespace platform::host

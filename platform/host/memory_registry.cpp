#include <algorithm>

#include "platform/host.h"
#include "platform/regfile.h"
#include "platform/textcase.h"

namespace platform::host {

struct MemoryRegistry::Node {
  std::wstring name;
  std::weak_ptr<Node> parent;
  std::vector<std::shared_ptr<Node>> subkeys;  // sorted by upper-cased name
  std::vector<std::pair<std::wstring, RegValueData>> values;  // in creation order
  bool deleted = false;
  bool denied = false;

  std::shared_ptr<Node> child(std::wstring_view n) const {
    auto at = std::lower_bound(subkeys.begin(), subkeys.end(), n,
                               [](const std::shared_ptr<Node>& s, std::wstring_view x) { return compareNoCase(s->name, x) < 0; });
    return at != subkeys.end() && compareNoCase((*at)->name, n) == 0 ? *at : nullptr;
  }
};

MemoryRegistry::MemoryRegistry() { clear(); }
MemoryRegistry::~MemoryRegistry() = default;

void MemoryRegistry::clear() {
  for (auto& [h, n] : handles_) n->deleted = true;
  handles_.clear();
  roots_.clear();
  for (RegHandle r = kHkeyClassesRoot; r <= kHkeyDynData; ++r) {
    auto n = std::make_shared<Node>();
    n->name = rootName(r);
    roots_[r] = n;
  }
}

std::shared_ptr<MemoryRegistry::Node> MemoryRegistry::nodeOf(RegHandle h) {
  if (isPredefinedRoot(h)) return roots_[h];
  auto it = handles_.find(h);
  return it == handles_.end() ? nullptr : it->second;
}

std::shared_ptr<MemoryRegistry::Node> MemoryRegistry::resolve(RegHandle parent, std::wstring_view path, bool create,
                                                              long& rc, bool honourDenied) {
  auto node = nodeOf(parent);
  if (!node) {
    rc = kErrorInvalidHandle;
    return nullptr;
  }
  if (node->deleted) {
    rc = kErrorKeyDeleted;
    return nullptr;
  }
  std::size_t pos = 0;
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
    if (honourDenied && node->denied) {
      rc = kErrorAccessDenied;
      return nullptr;
    }
    auto next = node->child(part);
    if (!next) {
      if (!create) {
        rc = kErrorFileNotFound;
        return nullptr;
      }
      next = std::make_shared<Node>();
      next->name = part;
      next->parent = node;
      auto at = std::lower_bound(node->subkeys.begin(), node->subkeys.end(), next,
                                 [](auto& a, auto& b) { return compareNoCase(a->name, b->name) < 0; });
      node->subkeys.insert(at, next);
    }
    node = next;
  }
  if (honourDenied && node->denied) {
    rc = kErrorAccessDenied;
    return nullptr;
  }
  rc = kErrorSuccess;
  return node;
}

long MemoryRegistry::openKey(RegHandle parent, std::wstring_view path, RegAccess, RegHandle& out) {
  out = 0;
  long rc;
  auto node = resolve(parent, path, false, rc);
  if (!node) return rc;
  out = nextHandle_;
  nextHandle_ += 4;
  handles_[out] = node;
  return kErrorSuccess;
}

long MemoryRegistry::createKey(RegHandle parent, std::wstring_view path, RegHandle& out) {
  out = 0;
  long rc;
  auto node = resolve(parent, path, true, rc);
  if (!node) return rc;
  out = nextHandle_;
  nextHandle_ += 4;
  handles_[out] = node;
  return kErrorSuccess;
}

long MemoryRegistry::closeKey(RegHandle key) {
  if (isPredefinedRoot(key)) return kErrorSuccess;
  return handles_.erase(key) ? kErrorSuccess : kErrorInvalidHandle;
}

long MemoryRegistry::enumKey(RegHandle key, std::uint32_t index, std::size_t maxNameChars, std::wstring& name) {
  auto node = nodeOf(key);
  if (!node) return kErrorInvalidHandle;
  if (node->deleted) return kErrorKeyDeleted;
  if (index >= node->subkeys.size()) return kErrorNoMoreItems;
  const auto& n = node->subkeys[index]->name;
  if (n.size() > maxNameChars) return kErrorMoreData;
  name = n;
  return kErrorSuccess;
}

long MemoryRegistry::enumValue(RegHandle key, std::uint32_t index, std::size_t maxNameChars, std::wstring& name,
                               RegValueData& value) {
  auto node = nodeOf(key);
  if (!node) return kErrorInvalidHandle;
  if (node->deleted) return kErrorKeyDeleted;
  if (index >= node->values.size()) return kErrorNoMoreItems;
  const auto& [n, v] = node->values[index];
  if (n.size() > maxNameChars) return kErrorMoreData;
  name = n;
  value = v;
  return kErrorSuccess;
}

long MemoryRegistry::queryValue(RegHandle key, std::wstring_view name, RegValueData& value, bool wantData) {
  auto node = nodeOf(key);
  if (!node) return kErrorInvalidHandle;
  if (node->deleted) return kErrorKeyDeleted;
  for (auto& [n, v] : node->values)
    if (equalsNoCase(n, name)) {
      value.type = v.type;
      if (wantData)
        value.data = v.data;
      else
        value.data.clear();
      return kErrorSuccess;
    }
  return kErrorFileNotFound;
}

long MemoryRegistry::setValue(RegHandle key, std::wstring_view name, std::uint32_t type,
                              std::span<const std::byte> data) {
  auto node = nodeOf(key);
  if (!node) return kErrorInvalidHandle;
  if (node->deleted) return kErrorKeyDeleted;
  if (isPredefinedRoot(key) && key != kHkeyPerformanceData && key != kHkeyDynData) {
    // Windows keeps no values directly in most roots' own keys but allows
    // them; the host does the same.
  }
  for (auto& [n, v] : node->values)
    if (equalsNoCase(n, name)) {
      v.type = type;
      v.data.assign(data.begin(), data.end());
      return kErrorSuccess;
    }
  node->values.emplace_back(std::wstring(name), RegValueData{type, {data.begin(), data.end()}});
  return kErrorSuccess;
}

long MemoryRegistry::deleteValue(RegHandle key, std::wstring_view name) {
  auto node = nodeOf(key);
  if (!node) return kErrorInvalidHandle;
  if (node->deleted) return kErrorKeyDeleted;
  auto it = std::find_if(node->values.begin(), node->values.end(), [&](auto& p) { return equalsNoCase(p.first, name); });
  if (it == node->values.end()) return kErrorFileNotFound;
  node->values.erase(it);
  return kErrorSuccess;
}

long MemoryRegistry::deleteKey(RegHandle parent, std::wstring_view path) {
  long rc;
  auto node = resolve(parent, path, false, rc);
  if (!node) return rc;
  auto up = node->parent.lock();
  if (!up) return kErrorAccessDenied;  // a root
  if (!node->subkeys.empty()) return kErrorAccessDenied;
  node->deleted = true;
  up->subkeys.erase(std::find(up->subkeys.begin(), up->subkeys.end(), node));
  return kErrorSuccess;
}

bool MemoryRegistry::loadText(std::wstring_view regText) {
  auto file = parseRegFile(regText);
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
  auto node = resolve(root, path, true, rc, false);
  if (node) node->denied = deny;
}

std::size_t MemoryRegistry::openHandleCount() const { return handles_.size(); }

}  // namespace platform::host

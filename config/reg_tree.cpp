/*
 * Holds a registry hive in memory. Each key keeps its values in the order they were first written,
 * with a name index into that list that ignores letter case, and owns its subkeys in a sorted map
 * with the same case rule. The tree walks backslash paths from its root key to find, create or
 * remove keys. Values are built and read back as little-endian byte images, and a tree is torn
 * down without recursion.
 */
#include "config/reg_tree.h"

#include <algorithm>
#include <cstring>

namespace pebble {
namespace {

// Only ASCII letters fold; bytes of non-ASCII characters compare as they are, so such names stay
// case-sensitive.
char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

RegValue RegValue::String(std::string text) {
  RegValue v;
  v.type = kRegSz;
  v.text = std::move(text);
  return v;
}

// Stored low byte first: 0x12345678 becomes 78 56 34 12, the order AsDword puts back together.
RegValue RegValue::Dword(std::uint32_t value) {
  RegValue v;
  v.type = kRegDword;
  v.data = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return v;
}

RegValue RegValue::Binary(std::vector<std::uint8_t> bytes) {
  RegValue v;
  v.type = kRegBinary;
  v.data = std::move(bytes);
  return v;
}

std::optional<std::uint32_t> RegValue::AsDword() const {
  // A DWORD whose data is not exactly four bytes reads as absent, never partly.
  if (type != kRegDword || data.size() != 4) return std::nullopt;
  return std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 | std::uint32_t{data[2]} << 16 |
         std::uint32_t{data[3]} << 24;
}

std::optional<std::string> RegValue::AsString() const {
  if (type != kRegSz) return std::nullopt;
  return text;
}

std::optional<double> RegValue::AsDouble() const {
  if (type != kRegBinary || data.size() != sizeof(double)) return std::nullopt;
  // The bytes are the little-endian image of the double, as on every platform we build for.
  double result = 0;
  std::memcpy(&result, data.data(), sizeof result);
  return result;
}

bool RegNameLess::operator()(std::string_view a, std::string_view b) const {
  // Folded bytes compare as unsigned, so bytes above 0x7F sort after ASCII whatever the sign of
  // char; "abc" and "ABC" are equivalent, so a map keeps only one of them.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(FoldAscii(x)) < static_cast<unsigned char>(FoldAscii(y));
  });
}

RegKey& RegKey::operator=(RegKey&& other) noexcept {
  // The subkeys held so far are taken apart without recursion before the other key's are moved in.
  DropSubkeys();
  values_ = std::move(other.values_);
  valueIndex_ = std::move(other.valueIndex_);
  subkeys_ = std::move(other.subkeys_);
  return *this;
}

RegKey::~RegKey() { DropSubkeys(); }

void RegKey::DropSubkeys() noexcept {
  // Each key is emptied before its unique_ptr dies, so its destructor finds no subkeys; depth
  // costs room in pending rather than stack.
  std::vector<std::unique_ptr<RegKey>> pending;
  const auto detach = [&pending](RegKey& key) {
    for (auto& [name, sub] : key.subkeys_) pending.push_back(std::move(sub));
    key.subkeys_.clear();
  };
  detach(*this);
  while (!pending.empty()) {
    std::unique_ptr<RegKey> key = std::move(pending.back());
    pending.pop_back();
    detach(*key);
  }
}

const RegValue* RegKey::FindValue(std::string_view name) const {
  auto it = valueIndex_.find(name);
  // The index holds a position in values_, so the pointer is good only until values_ grows or
  // shrinks.
  return it == valueIndex_.end() ? nullptr : &values_[it->second].second;
}

void RegKey::SetValue(std::string_view name, RegValue value) {
  auto it = valueIndex_.find(name);
  // A name already present in any letter case keeps its place and first spelling; only the value
  // changes.
  if (it != valueIndex_.end()) {
    values_[it->second].second = std::move(value);
    return;
  }
  valueIndex_.emplace(std::string(name), values_.size());
  values_.emplace_back(std::string(name), std::move(value));
}

bool RegKey::EraseValue(std::string_view name) {
  auto it = valueIndex_.find(name);
  if (it == valueIndex_.end()) return false;
  const std::size_t place = it->second;
  valueIndex_.erase(it);
  // Erasing shifts every later value down by one, so the loop lowers their indices: erasing place
  // 1 of 4 turns indices 2 and 3 into 1 and 2.
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(place));
  for (auto& [other, index] : valueIndex_) {
    if (index > place) --index;
  }
  return true;
}

RegKey* RegKey::FindSubkey(std::string_view name) {
  auto it = subkeys_.find(name);
  return it == subkeys_.end() ? nullptr : it->second.get();
}

const RegKey* RegKey::FindSubkey(std::string_view name) const {
  auto it = subkeys_.find(name);
  return it == subkeys_.end() ? nullptr : it->second.get();
}

RegKey& RegKey::CreateSubkey(std::string_view name) {
  auto it = subkeys_.find(name);
  // An existing subkey is returned as it is, with its first spelling, so a second create gives the
  // same key.
  if (it == subkeys_.end()) it = subkeys_.emplace(std::string(name), std::make_unique<RegKey>()).first;
  return *it->second;
}

bool RegKey::EraseSubkey(std::string_view name) {
  auto it = subkeys_.find(name);
  if (it == subkeys_.end()) return false;
  subkeys_.erase(it);
  return true;
}

std::vector<std::string> SplitRegPath(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    const auto cut = path.find('\\');
    const auto part = path.substr(0, cut);
    if (!part.empty()) parts.emplace_back(part);
    if (cut == std::string_view::npos) break;
    path.remove_prefix(cut + 1);
  }
  return parts;
}

std::string JoinRegPath(std::string_view parent, std::string_view child) {
  std::string path(parent);
  // A separator goes in only between two non-empty parts and not after a parent that ends in one:
  // "A" and "B" give A\B, and an empty parent gives the child alone.
  if (!path.empty() && path.back() != '\\' && !child.empty()) path += '\\';
  path += child;
  return path;
}

const RegKey* RegTree::Find(std::string_view path) const {
  const RegKey* key = &root_;
  for (const auto& part : SplitRegPath(path)) {
    // A missing component ends the walk with null; an empty path finds the root.
    key = key->FindSubkey(part);
    if (!key) return nullptr;
  }
  return key;
}

RegKey* RegTree::Find(std::string_view path) {
  // The non-const overload reuses the const walk; the const_cast only removes a constness this
  // object does not have.
  return const_cast<RegKey*>(std::as_const(*this).Find(path));
}

RegKey& RegTree::Create(std::string_view path) {
  RegKey* key = &root_;
  for (const auto& part : SplitRegPath(path)) key = &key->CreateSubkey(part);
  return *key;
}

bool RegTree::Remove(std::string_view path, bool withSubkeys) {
  auto parts = SplitRegPath(path);
  // An empty path names the root, which stays.
  if (parts.empty()) return false;
  const std::string leaf = parts.back();
  parts.pop_back();
  RegKey* parent = &root_;
  for (const auto& part : parts) {
    parent = parent->FindSubkey(part);
    if (!parent) return false;
  }
  const RegKey* key = parent->FindSubkey(leaf);
  // Without withSubkeys only a key that has subkeys stays; a key holding values but no subkeys is
  // removed, and its whole subtree goes with the erase.
  if (!key || (!withSubkeys && !key->Subkeys().empty())) return false;
  return parent->EraseSubkey(leaf);
}

}  // namespace pebble

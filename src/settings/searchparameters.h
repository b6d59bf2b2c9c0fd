#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/searchparametertable.h"
#include "settings/searchsnapshot.h"
#include "settings/settingskeys.h"
#include "settings/specificitysettings.h"

namespace vardelo {

class IniFile;

// The primer search parameter set: the model behind the "&Primer search" panel and the source of the
// search's snapshot. Every numeric field holds a value within its bounds, rounded to its decimals; the
// pair, product-length, last-base and region-mode rules run on every change, whoever makes it.
// Keys match case-insensitively. Every accessor except IsKnownKey and SetFromText throws
// std::out_of_range for an unknown key (check with IsKnownKey first), as does SetChecked for a
// numeric field.
// A new set holds the table defaults with range bound 1000 and ResetRanges applied.
class TSearchParameters final {
 public:
  TSearchParameters();

  // All parameters in panel order.
  static std::span<const TParamInfo> Table();
  static const TParamInfo& Info(std::string_view key);
  bool IsKnownKey(std::string_view key) const;
  // All keys in panel order.
  std::vector<std::string> Keys() const;

  // The values as the search takes them; CBSpecificityChecked comes from Specificity().
  TSearchSnapshot Snapshot() const;

  // The "Check specificity against" option, which has no row in the table.
  const TSpecificitySettings& Specificity() const { return m_specificity; }
  void SetSpecificity(TSpecificitySettings specificity) { m_specificity = std::move(specificity); }

  // Numeric fields: the value. Options and choices: 1 or 0.
  double Value(std::string_view key) const;
  // Numeric fields: clamped to the bounds, rounded to the field's decimals, then the consistency
  // rules run. Options and choices: on when `value` is not 0.
  void SetValue(std::string_view key, double value);
  void SetValue(TParamId id, double value);

  bool Checked(std::string_view key) const;
  // Turning one last-base option on turns the other off; turning a region-mode choice on or off
  // turns the other the opposite way, so exactly one is always on.
  void SetChecked(std::string_view key, bool on);

  // Reads `text` as the field reads its text: empty, "-", "E" or a lone separator is 0, a number is
  // taken as is (then clamped and rounded), anything else gives the lower bound. Options accept
  // 1/0/true/false/on/off in any case. Returns false for an unknown key, an option word not in that
  // list (nothing changes), or a numeric text that is not a number (the field took its lower bound).
  bool SetFromText(std::string_view key, std::string_view text, char decimalSeparator = '.');
  // The field's shown text: fixed notation with its decimals. Options: "1" or "0".
  std::string Text(std::string_view key, char decimalSeparator = '.') const;

  // Whether the field (and its labels) is editable: its row's option is on, or for the range
  // fields, their region mode is chosen. Options and choices are always enabled.
  bool Enabled(std::string_view key) const;
  // The option or choice that enables `key`; empty when it is always enabled.
  static std::string_view EnablingKey(std::string_view key);
  static std::optional<TParamId> EnablingParam(TParamId id);
  // Bounds in force now (B for the range fields).
  double LowBound(std::string_view key) const;
  double HighBound(std::string_view key) const;

  // B: the upper bound of the search range, both regions and both product lengths.
  std::int32_t RangeBound() const { return m_rangeBound; }
  // B = n when n > 0, otherwise 1000; values above the new B are pulled down to it.
  void SetRangeBound(std::int32_t n);
  // Range fields from B: product 1/3 B .. 2/3 B, search region 1 .. B, upper region 1 .. B/2,
  // lower region B/2 .. B, each rounded to the nearest whole number.
  void ResetRanges();
  // A graph selection of width w from base s: search region s .. s+w, upper region s .. s + w div 2,
  // lower region s + w div 2 .. s+w.
  void SetRegionsFromSelection(std::int32_t start, std::int32_t width);

  // When `file` has `section`: SetRangeBound(PCRStop), ResetRanges, then every key in load order from
  // the sections of the table (whatever `section` names), each through SetValue/SetChecked. Missing or
  // unreadable keys take their defaults. Without `section`, nothing changes. The specificity section,
  // when the file has it, is read over Specificity() either way.
  void LoadParameters(const IniFile& file, std::string_view section = settings::kSectionDIDUrized,
                      char decimalSeparator = '.');
  // Writes every parameter in save order, then the specificity section when its option is on or the
  // file has it. Throws TFileError when the file cannot be written.
  void SaveParameters(IniFile& file, char decimalSeparator = '.') const;

  // Keys in the order LoadParameters reads and SaveParameters writes them.
  static const std::vector<std::string_view>& LoadOrder();
  static const std::vector<std::string_view>& SaveOrder();

 private:
  std::size_t IndexOf(std::string_view key) const;
  void Assign(std::size_t index, double value);
  void ApplyRules(std::size_t index);

  std::vector<double> m_values;  // by table index
  std::int32_t m_rangeBound = 1000;
  TSpecificitySettings m_specificity;
};

}  // namespace vardelo

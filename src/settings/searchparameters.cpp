#include "settings/searchparameters.h"

#include <stdexcept>

#include "settings/inifile.h"

namespace vardelo {

TSearchParameters::TSearchParameters() = default;

std::span<const TParamInfo> TSearchParameters::Table() { return {}; }
const TParamInfo& TSearchParameters::Info(std::string_view) { throw std::out_of_range("unknown key"); }
bool TSearchParameters::IsKnownKey(std::string_view) const { return false; }
std::vector<std::string> TSearchParameters::Keys() const { return {}; }
double TSearchParameters::Value(std::string_view) const { return 0; }
void TSearchParameters::SetValue(std::string_view, double) {}
bool TSearchParameters::Checked(std::string_view) const { return false; }
void TSearchParameters::SetChecked(std::string_view, bool) {}
bool TSearchParameters::SetFromText(std::string_view, std::string_view, char) { return false; }
std::string TSearchParameters::Text(std::string_view, char) const { return {}; }
bool TSearchParameters::Enabled(std::string_view) const { return true; }
std::string_view TSearchParameters::EnablingKey(std::string_view) { return {}; }
double TSearchParameters::LowBound(std::string_view) const { return 0; }
double TSearchParameters::HighBound(std::string_view) const { return 0; }
void TSearchParameters::SetRangeBound(std::int32_t n) { m_rangeBound = n > 0 ? n : 1000; }
void TSearchParameters::ResetRanges() {}
void TSearchParameters::SetRegionsFromSelection(std::int32_t, std::int32_t) {}
void TSearchParameters::LoadParameters(const IniFile&, std::string_view, char) {}
void TSearchParameters::SaveParameters(IniFile&, char) const {}
const std::vector<std::string_view>& TSearchParameters::LoadOrder() {
  static const std::vector<std::string_view> order;
  return order;
}
const std::vector<std::string_view>& TSearchParameters::SaveOrder() { return LoadOrder(); }

}  // namespace vardelo

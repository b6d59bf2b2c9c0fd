#pragma once

#include <functional>

namespace vardelo {

// Asked between the steps of a long computation (building an index): true abandons it. Empty: the
// computation runs to its end.
using TStopCheck = std::function<bool()>;

}  // namespace vardelo

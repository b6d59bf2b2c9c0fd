#include "core/thermodynamics.h"

#include "core/dimers.h"

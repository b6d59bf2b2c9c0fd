#include "core/nucleotides.h"

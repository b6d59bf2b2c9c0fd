#pragma once
// Moved; kept until every user includes the new place.
#include "guikit/systemlocale.h"

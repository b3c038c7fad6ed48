// Colour arithmetic and drawing helpers: being written.
#include "framework/ZVXUtils.h"

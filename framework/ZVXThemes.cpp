// Registry, manager and current theme: being written.
#include "framework/ZVXThemes.h"

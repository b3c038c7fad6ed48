// The window's painted parts as the accessibility interface sees them: the
// toolbar and each of its items (the chevron too), the lines of the popups
// (the theme list among them) and the rows of the preview list, each with a
// name, a role, a state and a place on the screen.
#pragma once

namespace zvx {

class TZVXToolbar;
class TZVXItem;
class TZVXPopup;
class TDrawListBox;

// Installs the interfaces (once per process).
void InstallAccessibility();

// Tell assistive technology where the keyboard now is.
void NotifyAccessibleFocus(TZVXToolbar* toolbar, const TZVXItem* item);
void NotifyAccessibleFocus(TZVXPopup* popup, int line);
void NotifyAccessibleFocus(TDrawListBox* list, int row);

}  // namespace zvx

// SPDX-License-Identifier: MIT
// The window's painted parts as the accessibility interface sees them: the
// toolbar and each of its items (the chevron too), the lines of the popups
// (the theme list among them, each under the item that opened it), the rows
// of the preview list and the named parts of the zoomed picture, each with a
// name, a role, a state and a place on the screen.
#pragma once

namespace zvx {

class TZVXToolbar;
class TZVXItem;
class TZVXPopup;
class TDrawListBox;
class TZoomView;

// Installs the interfaces (once per process).
void InstallAccessibility();

// Tell assistive technology where the keyboard now is.
void NotifyAccessibleFocus(TZVXToolbar* toolbar, const TZVXItem* item);
void NotifyAccessibleFocus(TZVXPopup* popup, int line);
void NotifyAccessibleFocus(TDrawListBox* list, int row);
void NotifyAccessibleFocus(TZoomView* view, int region);

}  // namespace zvx

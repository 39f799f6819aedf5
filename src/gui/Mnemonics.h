#pragma once

class QMenu;
class QWidget;

/// Keyboard access for people who work without a mouse: Alt plus the underlined letter presses a
/// button, opens a menu of the menu bar or a page of a tab bar; in an open menu the letter alone
/// chooses an entry.
namespace mnemonics {

/// Gives every menu of the window's menu bars, every button and every tab page of the window
/// (not those of other windows inside it) a letter of its caption that no other in the window has,
/// as '&' before it, which Qt shows as an underline. Menus come first, so their letters are their
/// initials ("Datei": Alt+D), then pages, then the buttons shown, then hidden ones. Captions that already carry a '&'
/// keep it; what the user reads does not change. Runs again without harm when the window has new captions.
void give(QWidget* window);
/// The same for the entries of a menu and its submenus, each menu on its own.
void give(QMenu* menu);

}

#pragma once
// ImageListMainMenu: the main window's image list as the windows use it for
// tabs and bar items. Picture N is the file image1/idx_N.png of the program
// folder (drawn at build time, common/MenuBilder.h); each is read once.

#include <QIcon>
#include <QPixmap>

// Picture N; a null pixmap when the list has no such picture (N < 0 or no
// file).
QPixmap ImageListMainMenuBild(int Index);
// The same as an icon (empty for a missing picture).
QIcon ImageListMainMenuIcon(int Index);

#pragma once
// The update program's settings of section "Nuvrado" that an installation
// may set for every user: "ServerUrl" and "UpdateKey". The user's own
// settings come first; a value missing there is read from the machine file
// (read only: /etc/xdg/Kolvanti/machine.json, or machine.json in
// $KOLVANTI_SETTINGS_DIR), so that an administrator gives every user of the
// machine the maker's key and server at once.

#include <QString>

// The text of setting `name` of section "Nuvrado", trimmed: the user's
// value, else the machine file's, else empty.
QString ReadNuvradoSetting(const QString& name);

#pragma once

#include <QString>

namespace LXGUI {

// The skin the library draws with (a folder name under "Skin" in the program folder).
void SetSkinVersion(const QString& skin);
QString GetSkinVersion();
// The skin's folder: the program folder (LXDir), "/Skin/" and the skin name.
QString GetSkinPath();

} // namespace LXGUI

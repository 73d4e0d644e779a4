#pragma once

class QRegExp;
class QWidget;
namespace LXGUI {
class LXLineEdit;
}

namespace AccessControlUI {

// The line edit of an in-place tree rename: it cannot take a character outside pattern. Its owner
// connects textChanged and cuts the text to its byte length (TruncateEditByLocal8BitBytes).
LXGUI::LXLineEdit* NewNameItemEditor(QWidget* parent, const QRegExp& pattern);

} // namespace AccessControlUI

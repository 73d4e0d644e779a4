#include "ACS/ACSUserManager/nameitemeditor.h"

#include <QRegExpValidator>

#include "lxgui/lxlineedit.h"

namespace AccessControlUI {

LXGUI::LXLineEdit* NewNameItemEditor(QWidget* parent, const QRegExp& pattern)
{
    auto* editor = new LXGUI::LXLineEdit(parent);
    editor->setValidator(new QRegExpValidator(pattern, editor));
    return editor;
}

} // namespace AccessControlUI

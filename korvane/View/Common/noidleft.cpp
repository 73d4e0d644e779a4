/*
 * Shows one translated message; arg replaces both %1 marks, so the kind is named twice in the
 * sentence.
 */
#include "View/Common/noidleft.h"

#include <QCoreApplication>
#include <QString>

#include "lxgui/lxmessagebox.h"

void ShowNoIdLeft(QWidget* parent, const QString& kind)
{
    LXGUI::LXMessageBox::ShowInformation(
        parent, QCoreApplication::translate("NoIdLeft", "Prompt"),
        QCoreApplication::translate("NoIdLeft", "No new %1 can be added: every identifier a %1 can take is in use. "
                                                "Nothing was changed.")
            .arg(kind),
        0x4000);
}

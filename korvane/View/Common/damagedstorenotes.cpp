#include "View/Common/damagedstorenotes.h"

#include <QCoreApplication>
#include <QStringList>

#include "facetta/damagedstores.h"
#include "lxgui/lxmessagebox.h"

void ShowDamagedStoreNotes(QWidget* parent)
{
    const QStringList notes = Facetta::DamagedStores::TakeNotes();
    if (notes.isEmpty())
        return;
    LXGUI::LXMessageBox::ShowInformation(parent, QCoreApplication::translate("DamagedStoreNotes", "Prompt"),
                                         notes.join(QStringLiteral("\n\n")));
}

#include "ACS/ACSUserManager/storedpersonsdelete.h"

#include <QCoreApplication>

#include "lxgui/lxmessagebox.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
const char kPrompt[] = QT_TR_NOOP("Prompt");
const char kDeleteFailure[] = QT_TR_NOOP("Delete failure");
} // namespace

bool DeleteStoredPersons(QWidget* page, const char* context, MeridModel::ACSUserDataManager* store,
                         const QList<qint64>& codes)
{
    if (codes.isEmpty() || !store)
        return true;
    if (store->DeletePersonInfoInDB(codes) != 0) {
        LXGUI::LXMessageBox::ShowInformation(page, QCoreApplication::translate(context, kPrompt),
                                             QCoreApplication::translate(context, kDeleteFailure),
                                             LXGUI::LXMessageBox::Yes);
        return false;
    }
    store->DeletePersonID(codes);
    return true;
}

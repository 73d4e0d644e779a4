/*
 * Issues cards by driving the add-card dialog with simulated mouse and key events, and reports any
 * failure as text. The click on the page's button has to run the modal dialog to its end, so the
 * filling is done by a callback installed just before that click and removed just after it. The
 * callback hands the dialog to FillDialog, and the outcome gets back to the caller through a
 * captured local string, which is empty on success.
 */
#include "support/intercomcardissue.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "VideoTalk/CardManager/videotalkaddcarddlg.h"
#include "VideoTalk/videotalkpersonmanager.h"
#include "View/Common/waitingwidget.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "support/namedchild.h"
#include "support/testdeadline.h"
#include "support/treecheckbox.h"

namespace {

// Device nodes of the device trees.
const int kDeviceNode = 2;

// Key clicks insert at the cursor, so without the clear a holder's text would be added to whatever
// the field still shows. Typing also passes the field's validator, which setText would skip.
void TypeInto(QLineEdit* edit, const char* text)
{
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

QString FillDialog(QDialog* dialog, qint64 station, const std::vector<IntercomCardHolder>& holders,
                   const std::function<QString()>& seen)
{
    if (!QTest::qWaitForWindowExposed(dialog))
        return QStringLiteral("the dialog did not show");
    auto* picker = Named<AcsComboBoxTreeCtrl>(dialog, "cmbDeviceSelect");
    auto* name = Named<QLineEdit>(dialog, "lineUserName");
    auto* room = Named<QLineEdit>(dialog, "lineRoomCodeEdit");
    auto* card = Named<QLineEdit>(dialog, "lineCard");
    auto* add = Named<QAbstractButton>(dialog, "btnSendCard");
    if (!picker || !name || !room || !card || !add)
        return QStringLiteral("the dialog lacks its inputs");

    // The station from the picker's tree of intercom devices.
    QTest::mousePress(picker->Combo()->lineEdit(), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return picker->Popup()->isVisible(); }, KorvaneTest::WaitMs(5000)))
        return QStringLiteral("the device picker did not open");
    MeridComponent::GroupTreeCtrl* devices = picker->Popup()->GetTreeCtrl();
    devices->expandAll();
    if (!QTest::qWaitFor([&] { return TreeCheckBox::Shown(devices, kDeviceNode, station).isValid(); },
                         KorvaneTest::WaitMs(5000)))
        return QStringLiteral("the picker does not show the station");
    // A click toggles the box, so a station that is already ticked must not be clicked again.
    if (TreeCheckBox::Mark(devices, kDeviceNode, station) != Qt::Checked)
        TreeCheckBox::Click(devices, kDeviceNode, station);
    QList<int64_t> chosen;
    // The list must equal the station alone: for station 7, a selection of 7 and 9 keeps waiting
    // and then fails.
    if (!QTest::qWaitFor([&] { picker->GetSelectedIds(chosen); return chosen == QList<int64_t>{station}; },
                         KorvaneTest::WaitMs(5000)))
        return QStringLiteral("the station was not chosen");
    picker->ShowTreePopup(false);

    for (const IntercomCardHolder& holder : holders) {
        TypeInto(name, holder.name);
        TypeInto(room, holder.room);
        TypeInto(card, holder.card);
        QTest::mouseClick(add, Qt::LeftButton);
        // An emptied card field is the sign that Add Card took the holder. It is read straight
        // after the click, without waiting, and it tells nothing for a holder whose card is empty.
        if (!card->text().isEmpty())
            return QStringLiteral("Add Card refused %1: %2").arg(QString::fromUtf8(holder.name), seen());
    }
    // The cast is unchecked and relies on the caller passing only a VideoTalkAddCardDlg.
    auto* save = static_cast<LXGUI::LXCustomDialog*>(dialog)->GetButton(LXGUI::LXCustomDialog::Ok);
    if (save == nullptr || !save->isVisible())
        return QStringLiteral("no Save button");
    QTest::mouseClick(save, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(30000)))
        return QStringLiteral("the dialog stayed open: ") + seen();
    // A closed dialog may have been saved or rejected; only its result tells the two apart.
    return dialog->result() == QDialog::Accepted ? QString() : QStringLiteral("the dialog ended rejected");
}

} // namespace

QString IssueIntercomCards(VideoTalkPersonManager* page, qint64 station, const std::vector<IntercomCardHolder>& holders,
                           const std::function<QString()>& seen)
{
    auto* sendCard = Named<QAbstractButton>(page, "m_btnSendCard");
    if (sendCard == nullptr)
        return QStringLiteral("the page has no Send card button");
    // This text stands unless the callback meets the add-card dialog and overwrites it.
    QString failure = QStringLiteral("the add-card dialog did not open");
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        // The busy indicator comes through the same callback. It is left to close by itself,
        // because the rejection below would cut it short.
        if (qobject_cast<WaitingWidget*>(dialog) != nullptr) {
            (void)QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(30000));
            return dialog->result();
        }
        if (qobject_cast<VideoTalkAddCardDlg*>(dialog) == nullptr)
            return int(QDialog::Rejected);
        failure = FillDialog(dialog, station, holders, seen);
        // FillDialog returns early on failure with the dialog still open; rejecting it lets the
        // modal run end.
        if (dialog->isVisible())
            dialog->reject();
        return dialog->result();
    });
    QTest::mouseClick(sendCard, Qt::LeftButton);
    // The callback holds references to this function's locals, so it must not stay installed after
    // the return.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return failure;
}

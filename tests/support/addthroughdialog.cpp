/*
 * Drives the add-device path through the client's own widgets. AddOnDevicePage installs an
 * answerer and clicks the page's Add button; the answerer hands a manual add-device dialog to
 * AddThroughDialog, which types the fields and invokes the dialog's add slot. Success is then read
 * from the page's online count, not from the dialog's result.
 */
#include "support/addthroughdialog.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DeviceManager/devaddwidget.h"
#include "DeviceManager/manuladddevice.h"
#include "View/Common/qtaluievent.h"
#include "lxgui/lxmodalhook.h"
#include "support/e2eclient.h"

int AddThroughDialog(QDialog* dialog, const char* name, const char* address)
{
    auto type = [dialog](const char* field, const QString& text) {
        auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(field));
        if (!edit)
            return false;
        // keyClicks inserts into whatever text is there, so a prefilled field would otherwise keep
        // its old characters.
        edit->clear();
        QTest::keyClicks(edit, text);
        return true;
    };
    if (!type("editDevName", QString::fromUtf8(name)) || !type("editTxtIP", QLatin1String(address))
        || !type("editDevPort", QStringLiteral("37777")) || !type("editUserName", QStringLiteral("admin"))
        || !type("editPassWord", QStringLiteral("Admin@1234")))
        return QDialog::Rejected;
    QMetaObject::invokeMethod(dialog, "OnBtnAddClicked");
    return dialog->result();
}

bool AddOnDevicePage(const char* name, const char* address, int onlineCount)
{
    auto* devices = qobject_cast<DevAddWidget*>(E2EClient::OpenModule(DEV_MANAGE_MODULE));
    auto* add = devices ? devices->findChild<QPushButton*>(QStringLiteral("btnAdd")) : nullptr;
    if (add == nullptr)
        return false;
    // Must be set before the click that brings the dialog up; dialogs of another type are
    // rejected.
    LXGUI::LXModalHook::SetDialogAnswerer([name, address](QDialog* dialog) {
        return qobject_cast<ManulAddDevice*>(dialog) ? AddThroughDialog(dialog, name, address) : int(QDialog::Rejected);
    });
    QTest::mouseClick(add, Qt::LeftButton);
    // Cleared at once, so that later dialogs do not reach this answerer.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return QTest::qWaitFor([&] { return devices->OnlineDevNumLabel()->text() == QString::number(onlineCount); },
                           KorvaneTest::WaitMs(10000));
}

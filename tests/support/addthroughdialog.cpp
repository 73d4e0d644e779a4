#include "support/addthroughdialog.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

int AddThroughDialog(QDialog* dialog, const char* name, const char* address)
{
    auto type = [dialog](const char* field, const QString& text) {
        auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(field));
        if (!edit)
            return false;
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

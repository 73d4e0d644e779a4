/*
 * Clicks the path field's button for each dialog type and checks the texts of the buttons its file
 * dialog shows. An answerer set in LXGUI::LXModalHook is handed the dialog, gathers the texts of
 * the visible buttons and rejects the dialog. The click has to come after the answerer is set, and
 * the checks read what it gathered once the click has returned.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QFileDialog>

#include "facetta/lxlineeditwithdirbutton.h"
#include "lxgui/lxmodalhook.h"

// The path field's file dialog, as the operator meets it.
class TestLXLineEditWithDirButton : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void dialogButtonsShowNoAmpersand_data();
    void dialogButtonsShowNoAmpersand();
};

void TestLXLineEditWithDirButton::cleanup()
{
    // Runs after every data row, also when a check has ended it early. The answerer holds
    // references to that row's locals, so it must not outlive them.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestLXLineEditWithDirButton::dialogButtonsShowNoAmpersand_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("accept");
    QTest::newRow("open") << int(Facetta::LXLineEditWithDirButton::OpenFileDialog) << QStringLiteral("Open");
    QTest::newRow("save") << int(Facetta::LXLineEditWithDirButton::SaveFileDialog) << QStringLiteral("Save");
    QTest::newRow("folder") << int(Facetta::LXLineEditWithDirButton::DirectoryDialog) << QStringLiteral("Choose");
}

void TestLXLineEditWithDirButton::dialogButtonsShowNoAmpersand()
{
    QFETCH(int, type);
    QFETCH(QString, accept);
    QTemporaryDir folder;
    Facetta::LXLineEditWithDirButton field;
    field.SetDialogType(type);
    field.SetStartFolder(folder.path());
    field.SetSaveFile(QStringLiteral("Save as..."), QStringLiteral("device.xml"), QStringLiteral("XML Files (*.xml)"));

    QStringList shown;
    bool everyButtonKeepsMnemonics = true;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        // The application style draws a button's "&" as it stands, so no text of a button may hold one;
        // the dialog's own passing texts are marked to keep their mnemonic meaning.
        const QList<QAbstractButton*> buttons = dialog->findChildren<QAbstractButton*>();
        for (QAbstractButton* button : buttons) {
            if (!button->isVisible() || button->text().isEmpty())
                continue;
            shown << button->text();
            // Push buttons alone must carry the mark; other kinds of button are judged by their
            // text.
            if (qobject_cast<QPushButton*>(button) && !button->property("bSkipTextFix").toBool())
                everyButtonKeepsMnemonics = false;
        }
        return int(QDialog::Rejected);
    });
    field.Button()->click();
    // Also proves that the answerer ran: with an empty list the ampersand loop below would pass
    // without checking anything.
    QVERIFY2(shown.contains(accept), qPrintable(shown.join(QStringLiteral(", "))));
    QVERIFY(shown.contains(QStringLiteral("Cancel")));
    for (const QString& text : qAsConst(shown))
        QVERIFY2(!text.contains(QLatin1Char('&')), qPrintable(text));
    QVERIFY(everyButtonKeepsMnemonics);
}

QTEST_MAIN(TestLXLineEditWithDirButton)
#include "tst_lxlineeditwithdirbutton.moc"

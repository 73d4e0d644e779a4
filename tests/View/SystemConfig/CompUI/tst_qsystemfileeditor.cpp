/*
 * Drives the editor with no user present: one test counts the signals its inner line edit sends,
 * the other opens its file chooser and looks at how it was set up. An answerer installed in
 * LXModalHook receives the dialog, copies its title, mode, filters and folder into local variables
 * and declines it. The checks follow once the click has returned.
 */
#include <QFileDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "View/SystemConfig/CompUI/qsystemfileeditor.h"
#include "facetta/lxlineeditwithdirbutton.h"
#include "lxgui/lxmodalhook.h"

// The path editor of the configuration pages: a change is signalled only when the text really changes,
// and the chooser follows the editor's mode.
class TestQSystemFileEditor : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void textChangesOnlyOnARealChange();
    void chooserFollowsTheMode_data();
    void chooserFollowsTheMode();
};

// Runs after each test and each data row, even one that ended early on a failed check. The chooser
// test's answerer holds references to that test's local variables, so it must not outlive them.
void TestQSystemFileEditor::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestQSystemFileEditor::textChangesOnlyOnARealChange()
{
    QSystemFileEditor editor;
    QSignalSpy changes(editor.GetLineEdit(), &Facetta::LXLineEditWithDirButton::textChanged);
    editor.SetText(QStringLiteral("/data/Capture"));
    editor.SetText(QStringLiteral("/data/Capture"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(editor.GetText(), QStringLiteral("/data/Capture"));
    // Differs from the text in place only by the case of one letter, which still counts as a
    // change: the count goes from 1 to 2.
    editor.SetText(QStringLiteral("/data/capture"));
    QCOMPARE(changes.count(), 2);
    QVERIFY(editor.GetLineEdit()->LineEdit()->isReadOnly());
}

void TestQSystemFileEditor::chooserFollowsTheMode_data()
{
    QTest::addColumn<bool>("openFile");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<QString>("filter");
    QTest::newRow("folder") << false << int(QFileDialog::Directory) << QString();
    QTest::newRow("open file") << true << int(QFileDialog::ExistingFile) << QStringLiteral("Wav Files (*.wav)");
}

void TestQSystemFileEditor::chooserFollowsTheMode()
{
    QFETCH(bool, openFile);
    QFETCH(int, fileMode);
    QFETCH(QString, filter);
    QTemporaryDir folder;
    QSystemFileEditor editor;
    editor.SetCaption(QStringLiteral("Pick"));
    editor.SetFilter(QStringLiteral("Wav Files (*.wav)"));
    editor.SetDirectory(folder.path());
    if (openFile)
        editor.SetOpenFileMode();
    editor.ApplyDialogSetting();

    QString caption;
    // No QFileDialog mode is -1, so the mode check fails if no file chooser came up.
    int shownMode = -1;
    QStringList filters;
    QString start;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        if (chooser) {
            caption = chooser->windowTitle();
            shownMode = int(chooser->fileMode());
            filters = chooser->nameFilters();
            start = chooser->directory().absolutePath();
        }
        return int(QDialog::Rejected);
    });
    editor.GetLineEdit()->Button()->click();
    QCOMPARE(caption, QStringLiteral("Pick"));
    QCOMPARE(shownMode, fileMode);
    // Only the file row compares filter and start folder; the folder row's empty filter is a
    // placeholder.
    if (openFile) {
        QCOMPARE(filters, QStringList{filter});
        QCOMPARE(start, QDir(folder.path()).absolutePath());
    }
    // Declined: the path stays.
    QVERIFY(editor.GetText().isEmpty());
}

QTEST_MAIN(TestQSystemFileEditor)
#include "tst_qsystemfileeditor.moc"

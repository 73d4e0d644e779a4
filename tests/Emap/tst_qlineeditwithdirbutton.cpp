// The picture path field: its folder button at the right end after any resize, and the picked file put into
// the field (a cancelled pick changes nothing).

#include <QFileDialog>
#include <QToolButton>
#include <QtTest>

#include "Emap/qlineeditwithdirbutton.h"
#include "lxgui/lxmodalhook.h"

class TestQLineEditWithDirButton : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { LXGUI::LXModalHook::SetDialogAnswerer(nullptr); }
    void buttonSitsAtTheRightEnd_data();
    void buttonSitsAtTheRightEnd();
    void pickedFileReplacesTheTextAndCancelKeepsIt();
};

void TestQLineEditWithDirButton::buttonSitsAtTheRightEnd_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("button");
    QTest::newRow("24 high") << QSize(200, 24) << QRect(QPoint(175, -1), QPoint(199, 23));
    QTest::newRow("41 high") << QSize(300, 41) << QRect(QPoint(275, 8), QPoint(299, 32));
}

void TestQLineEditWithDirButton::buttonSitsAtTheRightEnd()
{
    QFETCH(QSize, size);
    QFETCH(QRect, button);
    QLineEditWithDirButton field;
    field.resize(size);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QCOMPARE(field.DirButton()->geometry(), button);
    QCOMPARE(field.textMargins(), QMargins(0, 0, 24, 0));
}

void TestQLineEditWithDirButton::pickedFileReplacesTheTextAndCancelKeepsIt()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("plan.png"));
    QImage(4, 4, QImage::Format_RGB32).save(picture);
    QLineEditWithDirButton field;
    field.setText(QStringLiteral("/old/path.png"));
    QString caption;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        caption = shown->windowTitle();
        shown->reject();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(field.DirButton(), Qt::LeftButton);
    QCOMPARE(caption, QStringLiteral("Select A Picture"));
    QCOMPARE(field.text(), QStringLiteral("/old/path.png"));

    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* files = qobject_cast<QFileDialog*>(shown);
        files->selectFile(picture);
        shown->accept();
        return files->result();
    });
    QTest::mouseClick(field.DirButton(), Qt::LeftButton);
    QCOMPARE(field.text(), picture);
}

QTEST_MAIN(TestQLineEditWithDirButton)
#include "tst_qlineeditwithdirbutton.moc"

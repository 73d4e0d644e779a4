// The library's message box over the shipped form folder and over damaged copies of it.
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "Vudeve/qivsmessagebox.h"
#include "ruvena/ruvenaforms.h"

namespace {
const QString kStyle = QStringLiteral("QLabel#m_labMessage { color: #123456; }");

// A form folder holding only a copy of the message box form, changed by edit.
QString FormCopy(const QTemporaryDir& dir, const std::function<void(QByteArray&)>& edit = {})
{
    QFile shipped(RuvenaFormsDir() + QStringLiteral("/QIvsMessageBox.ui"));
    if (!shipped.open(QIODevice::ReadOnly))
        return QString();
    QByteArray form = shipped.readAll();
    // The edit works on the raw bytes before they are written, so a test can damage the form
    // without touching the shipped file. A failed open on either side gives an empty path.
    if (edit)
        edit(form);
    QFile copy(dir.filePath(QStringLiteral("QIvsMessageBox.ui")));
    if (!copy.open(QIODevice::WriteOnly))
        return QString();
    copy.write(form);
    // copy is still open here; its destructor flushes and closes it as the function returns, so
    // the caller finds the whole form on disk. There is no Icon subfolder beside it, which the
    // fallback test relies on.
    return dir.path();
}

// Both sides of a picture comparison go through ARGB32, since QImage equality also depends on the
// pixel format. A label without a picture gives a null image.
QImage Shown(const QLabel* label)
{
    return label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Delivers the event straight to the widget, so the real cursor plays no part. button is the one
// whose state changed, buttons the ones still held, so a move passes NoButton with a held set.
void SendMouse(QWidget* to, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}
} // namespace

class TestIvsMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void StylesAndIconsComeFromTheFormFolder()
    {
        QIvsMessageBox box;
        box.SetViewStyle(RuvenaFormsDir(), kStyle);
        QVERIFY(box.IsFormLoaded());
        QCOMPARE(box.styleSheet(), kStyle);
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(box.isModal());

        auto* icon = box.findChild<QLabel*>(QStringLiteral("m_labIcon"));
        const QStringList files = {"information", "warning", "error", "question"};
        for (int level = 1; level <= 4; ++level) {
            box.SetIcon(level);
            const QImage expected = QPixmap(RuvenaFormsDir() + QStringLiteral("/Icon/%1.png").arg(files[level - 1]))
                                        .toImage().convertToFormat(QImage::Format_ARGB32);
            // Without this a picture missing from the folder would make expected null, and a label
            // with no picture would compare equal to it.
            QVERIFY(!expected.isNull());
            QCOMPARE(Shown(icon), expected);
            QVERIFY(!icon->isHidden());
        }
        box.SetIcon(0);
        QVERIFY(icon->isHidden());

        box.SetTitle(QStringLiteral("Warning"));
        box.SetMessage(QStringLiteral("Rule name already exists!"));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("m_labTitle"))->text(), QStringLiteral("Warning"));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("m_labMessage"))->text(),
                 QStringLiteral("Rule name already exists!"));
    }

    void MissingIconFallsBackToTheStandardOne()
    {
        QTemporaryDir dir;
        QIvsMessageBox box;
        box.SetViewStyle(FormCopy(dir), QString());
        QVERIFY(box.IsFormLoaded());
        auto* icon = box.findChild<QLabel*>(QStringLiteral("m_labIcon"));
        box.SetIcon(2);
        QVERIFY(!Shown(icon).isNull());
        // A style may draw its icon differently by widget and size, so the expected picture is
        // asked for with this box and the label's own size.
        QCOMPARE(Shown(icon), box.style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &box)
                                  .pixmap(icon->size()).toImage().convertToFormat(QImage::Format_ARGB32));
        box.SetIcon(7); // no such level: an empty picture, still shown
        QVERIFY(Shown(icon).isNull());
    }

    void IncompleteFormIsRefusedAndLeavesTheStyle()
    {
        QTemporaryDir dir;
        // The renamed label keeps the form well-formed XML, so it is the lookup of a needed child
        // that fails, not the parsing.
        const QString folder = FormCopy(dir, [](QByteArray& form) { form.replace("m_labMessage", "m_labOther"); });
        QIvsMessageBox box;
        box.SetViewStyle(folder, kStyle);
        QVERIFY(!box.IsFormLoaded());
        QVERIFY(box.styleSheet().isEmpty());
        box.SetIcon(1); // harmless without a form
        box.SetMessage(QStringLiteral("x"));

        QTemporaryDir empty;
        QVERIFY(!box.LoadUI(empty.path()));
        QVERIFY(!box.IsFormLoaded());
        // A good folder afterwards loads; loading again replaces the form rather than adding one.
        QVERIFY(box.LoadUI(RuvenaFormsDir()));
        QVERIFY(box.LoadUI(RuvenaFormsDir()));
        // findChildren searches the whole tree below the box, so a label left over from the first
        // of the two loads would make this 2.
        QCOMPARE(box.findChildren<QLabel*>(QStringLiteral("m_labMessage")).size(), 1);
    }

    void ButtonsAnswerTheDialog()
    {
        QIvsMessageBox box;
        box.SetViewStyle(RuvenaFormsDir(), QString());
        box.SetStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // QDialogButtonBox makes new buttons when its standard set changes, so SetupButtons has to
        // run after each SetStandardButtons to name them.
        box.SetupButtons();
        auto* buttons = box.findChild<QDialogButtonBox*>(QStringLiteral("m_dialogBtnBox"));
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        QCOMPARE(ok->objectName(), QStringLiteral("m_btnOK"));
        for (QAbstractButton* button : buttons->buttons())
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);

        // open returns at once, where exec would block, so the click can follow in the same
        // function.
        box.open();
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QVERIFY(!box.isVisible());

        box.open();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QCOMPARE(box.result(), int(QDialog::Rejected));

        box.SetStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
        box.SetupButtons();
        QCOMPARE(buttons->button(QDialogButtonBox::Yes)->objectName(), QStringLiteral("m_btnYes"));
        box.open();
        // Rejected is 0, the value open leaves in the result. Setting Accepted first makes the
        // check prove that the close button itself rejected the dialog.
        box.setResult(QDialog::Accepted);
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("m_btnClose")), Qt::LeftButton);
        QCOMPARE(box.result(), int(QDialog::Rejected));
    }

    void TitleBarDragsTheDialog()
    {
        QIvsMessageBox box;
        box.SetViewStyle(RuvenaFormsDir(), QString());
        box.move(100, 100);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* titleBar = box.findChild<QWidget*>(QStringLiteral("m_wTitleBar"));
        const QPoint start = box.pos();
        const QPoint onTitle = titleBar->geometry().center();
        const QPoint global(500, 500);

        // The drag is measured from the global positions: press at (500, 500), move to (530, 520),
        // so the dialog shifts by (30, 20) while the local point stays the same.
        SendMouse(&box, QEvent::MouseButtonPress, onTitle, global, Qt::LeftButton, Qt::LeftButton);
        SendMouse(&box, QEvent::MouseMove, onTitle, global + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(box.pos(), start + QPoint(30, 20));
        // With another button held too the dialog stays.
        SendMouse(&box, QEvent::MouseMove, onTitle, global + QPoint(60, 20), Qt::NoButton,
                  Qt::LeftButton | Qt::RightButton);
        QCOMPARE(box.pos(), start + QPoint(30, 20));
        // The ignored move leaves no offset behind: this one ends exactly (40, 25) from the start.
        SendMouse(&box, QEvent::MouseMove, onTitle, global + QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(box.pos(), start + QPoint(40, 25));
        SendMouse(&box, QEvent::MouseButtonRelease, onTitle, global + QPoint(40, 25), Qt::LeftButton, Qt::NoButton);
        // The left button is still reported as held here, so it is the release that must have
        // ended the drag.
        SendMouse(&box, QEvent::MouseMove, onTitle, global + QPoint(90, 90), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(box.pos(), start + QPoint(40, 25));

        // A press below the title bar does not start a drag.
        const QPoint below(onTitle.x(), titleBar->geometry().bottom() + 20);
        SendMouse(&box, QEvent::MouseButtonPress, below, global, Qt::LeftButton, Qt::LeftButton);
        SendMouse(&box, QEvent::MouseMove, below, global + QPoint(50, 50), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(box.pos(), start + QPoint(40, 25));
    }
};

QTEST_MAIN(TestIvsMessageBox)
#include "tst_ivsmessagebox.moc"

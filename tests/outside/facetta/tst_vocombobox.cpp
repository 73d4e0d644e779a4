// A combo box whose drop-down is a widget of the caller's: the operator's click opens that widget, never
// the item list, and closing hides it again.

#include <memory>

#include <QAbstractItemView>
#include <QtTest>

#include "facetta/vocombobox.h"

class TestVoComboBox : public QObject
{
    Q_OBJECT
private slots:
    void clickOpensTheShowWidget();
    void pressOnComboOrItsLineEditIsReported();
};

void TestVoComboBox::clickOpensTheShowWidget()
{
    QWidget window;
    auto* combo = new Facetta::VoComboBox(&window);
    combo->addItems({QStringLiteral("Lobby"), QStringLiteral("Parking")});
    combo->setGeometry(10, 10, 200, 24);
    std::unique_ptr<QWidget> dropDown(new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint));
    dropDown->resize(200, 330);
    window.resize(300, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    combo->SetShowWidget(dropDown.get());
    QTest::mouseClick(combo, Qt::LeftButton);
    QTRY_VERIFY(dropDown->isVisible());
    QVERIFY(!combo->view()->isVisible());
    combo->hidePopup();
    QVERIFY(!dropDown->isVisible());

    // Without a show widget (or once it is gone) the items drop down as in any combo box.
    dropDown.reset();
    QVERIFY(combo->ShowWidget() == nullptr);
    QTest::mouseClick(combo, Qt::LeftButton);
    QTRY_VERIFY(combo->view()->isVisible());
    combo->hidePopup();
}

void TestVoComboBox::pressOnComboOrItsLineEditIsReported()
{
    QWidget window;
    auto* combo = new Facetta::VoComboBox(&window);
    combo->setGeometry(10, 10, 200, 24);
    window.resize(300, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy presses(combo, &Facetta::VoComboBox::SignalMousePress);

    QTest::mousePress(combo, Qt::LeftButton);
    QCOMPARE(presses.count(), 1);
    combo->hidePopup();

    // Editable: the line edit covers most of the combo and takes the press itself.
    combo->setEditable(true);
    QTest::mousePress(combo->lineEdit(), Qt::LeftButton);
    QCOMPARE(presses.count(), 2);
}

QTEST_MAIN(TestVoComboBox)
#include "tst_vocombobox.moc"

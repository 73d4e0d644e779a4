// The operation cell of a persons-table row: its looks for a card that can or cannot be acted on, and the
// operation codes its state buttons send.
#include <QSignalSpy>
#include <QtTest>

#include "ACS/ACSUserManager/tablelistoperatebtn.h"
#include "View/Common/pixmapbuttonex.h"
#include "support/korvanetestenv.h"

namespace {
QImage Piece(const char* strip, int index)
{
    return QPixmap(QString::fromLatin1(strip)).copy(18 * index, 0, 18, 18).toImage();
}

QImage Shown(const PixmapButtonEx* button, int slot)
{
    return button->GroupPixmap(true, slot).toImage();
}
} // namespace

class TestTableListOperateBtn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void looksFollowTheCard();
    void stateButtonsSendTheirCodes();

private:
    KorvaneTestEnv m_env;
};

void TestTableListOperateBtn::initTestCase()
{
    m_env.UseAsProgramFolder();
    QVERIFY(!QPixmap(QStringLiteral("./Skin/theme1/ACS/LoseCard.png")).isNull());
}

void TestTableListOperateBtn::looksFollowTheCard()
{
    QWidget page;
    TableListOperateBtn cell(&page);
    const char kLost[] = "./Skin/theme1/ACS/LoseCard.png";
    const char kFreeze[] = "./Skin/theme1/ACS/FreezeCard.png";
    QCOMPARE(cell.m_pLostReportBtn->objectName(), QStringLiteral("0"));
    QCOMPARE(Shown(cell.m_pLostReportBtn, PixmapButtonEx::SlotHover), Piece(kLost, 1));
    QCOMPARE(cell.m_pQRCodeBtn->maximumSize(), QSize(20, 20));

    // No card: report loss shows the unavailable piece everywhere; freeze stays in freeze mode, disabled.
    cell.SetLostReportEnabled(false);
    cell.SetFreezeEnabled(false);
    QVERIFY(!cell.m_pLostReportBtn->isEnabled());
    for (int slot : {PixmapButtonEx::SlotNormal, PixmapButtonEx::SlotHover, PixmapButtonEx::SlotDisabled})
        QCOMPARE(Shown(cell.m_pLostReportBtn, slot), Piece(kLost, 4));
    QVERIFY(!cell.m_pFreezeBtn->isEnabled());
    QCOMPARE(cell.m_pFreezeBtn->toolTip(), QStringLiteral("Freeze"));
    QCOMPARE(Shown(cell.m_pFreezeBtn, PixmapButtonEx::SlotDisabled), Piece(kFreeze, 3));

    // A frozen card: the freeze button offers unfreezing with the fifth piece.
    cell.SetFreezeEnabled(true);
    cell.SetFreezeMode(false);
    QCOMPARE(cell.m_pFreezeBtn->toolTip(), QStringLiteral("Unfreeze"));
    QCOMPARE(Shown(cell.m_pFreezeBtn, PixmapButtonEx::SlotNormal), Piece(kFreeze, 4));
    cell.SetFreezeMode(true);
    QCOMPARE(Shown(cell.m_pFreezeBtn, PixmapButtonEx::SlotPressed), Piece(kFreeze, 2));
}

void TestTableListOperateBtn::stateButtonsSendTheirCodes()
{
    QWidget page;
    auto* cell = new TableListOperateBtn(&page);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy codes(cell, &TableListOperateBtn::SignalClickLabelBtn);
    QTest::mouseClick(cell->m_pLostReportBtn, Qt::LeftButton);
    QTest::mouseClick(cell->m_pFreezeBtn, Qt::LeftButton);
    cell->SetFreezeMode(false);
    QTest::mouseClick(cell->m_pFreezeBtn, Qt::LeftButton);
    // Modify, delete and QR code are the page's to connect: the cell sends nothing for them.
    QTest::mouseClick(cell->m_pModifyBtn, Qt::LeftButton);
    QTest::mouseClick(cell->m_pQRCodeBtn, Qt::LeftButton);
    QCOMPARE(codes.count(), 3);
    QCOMPARE(codes.at(0).at(0).toInt(), 0);
    QCOMPARE(codes.at(1).at(0).toInt(), 2);
    QCOMPARE(codes.at(2).at(0).toInt(), 3);
    // Called directly, without a sender, it sends nothing.
    cell->OnClick();
    QCOMPARE(codes.count(), 3);
}

QTEST_MAIN(TestTableListOperateBtn)
#include "tst_tablelistoperatebtn.moc"

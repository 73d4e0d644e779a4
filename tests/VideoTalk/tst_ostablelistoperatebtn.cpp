// The buttons of a resident row: their faces for a row without card, with a card and with a frozen card,
// the toggle's colour, and the numbers a click reports.
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QtTest>

#include "VideoTalk/ostablelistoperatebtn.h"
#include "View/Common/pixmapbuttonex.h"
#include "support/korvanetestenv.h"

namespace {

const char kLossStrip[] = "./Skin/theme1/ACS/LoseCard.png";
const char kFreezeStrip[] = "./Skin/theme1/ACS/FreezeCard.png";
const char kModifyStrip[] = "./Skin/theme1/devmanage/modify.png";

// Through a pixmap, as the button loads it, so both sides carry the same pixel format.
QImage StripFrame(const char* path, int k)
{
    return QPixmap(QString(QLatin1String(path))).copy(18 * k, 0, 18, 18).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Shown(const PixmapButtonEx* button, int slot)
{
    return button->GroupPixmap(true, slot).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Frames 0 to 3 as normal, hover, pressed and disabled (on), or frame 4 in all four (off); checked empty.
bool HasFrames(const PixmapButtonEx* button, const char* path, bool on)
{
    for (int slot = PixmapButtonEx::SlotNormal; slot <= PixmapButtonEx::SlotDisabled; ++slot) {
        if (Shown(button, slot) != StripFrame(path, on ? slot : 4))
            return false;
    }
    return button->GroupPixmap(true, PixmapButtonEx::SlotChecked).isNull();
}

// What the resident page does for a row, in its order.
void ShowRow(OstTableListOperateBtn& row, bool hasCard, int cardStatus)
{
    row.SetLossBtnEnabled(hasCard);
    row.SetFreezeBtnEnabled(hasCard);
    row.SetFreezeBtnState(!hasCard || cardStatus == 0);
}

} // namespace

class TestOstTableListOperateBtn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonsAsBuilt();
    void facesOfARow_data();
    void facesOfARow();
    void toggleColourFollowsThePreviousFace();
    void clicksReportTheFaceShown();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestOstTableListOperateBtn::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    QVERIFY(!QImage(QLatin1String(kLossStrip)).isNull());
    QCOMPARE(QImage(QLatin1String(kFreezeStrip)).width(), 90);
}

void TestOstTableListOperateBtn::buttonsAsBuilt()
{
    OstTableListOperateBtn row;
    const QList<PixmapButtonEx*> buttons{row.pBtnModify, row.pBtnDelete, row.pBtnLoss, row.pBtnFreeze};
    auto* layout = qobject_cast<QHBoxLayout*>(row.layout());
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 5);
    QCOMPARE(layout->contentsMargins(), QMargins());
    // Spacer, the four buttons in order, spacer: centred in the cell.
    QCOMPARE(layout->count(), 6);
    QVERIFY(layout->itemAt(0)->spacerItem() && layout->itemAt(5)->spacerItem());
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(layout->itemAt(i + 1)->widget(), buttons.at(i));
        QCOMPARE(buttons.at(i)->minimumSize(), QSize(18, 18));
        QCOMPARE(buttons.at(i)->maximumSize(), QSize(18, 18));
        QCOMPARE(buttons.at(i)->parent(), &row);
    }
    QCOMPARE(row.pBtnModify->toolTip(), QStringLiteral("Modify"));
    QCOMPARE(row.pBtnDelete->toolTip(), QStringLiteral("Delete"));
    QCOMPARE(row.pBtnLoss->toolTip(), QStringLiteral("lost-reporting"));
    QCOMPARE(row.pBtnFreeze->toolTip(), QStringLiteral("Freeze"));
    QVERIFY(row.pBtnModify->objectName().isEmpty());
    QCOMPARE(row.pBtnLoss->objectName(), QStringLiteral("0"));
    QCOMPARE(row.pBtnFreeze->objectName(), QStringLiteral("2"));
    QVERIFY(HasFrames(row.pBtnModify, kModifyStrip, true));
    QVERIFY(HasFrames(row.pBtnLoss, kLossStrip, true));
    QVERIFY(HasFrames(row.pBtnFreeze, kFreezeStrip, true));
}

void TestOstTableListOperateBtn::facesOfARow_data()
{
    QTest::addColumn<bool>("hasCard");
    QTest::addColumn<int>("cardStatus");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("no card") << false << 0 << false << "Freeze" << "";
    QTest::newRow("card") << true << 0 << true << "Freeze" << "color: rgb(0,0,0);";
    QTest::newRow("frozen card") << true << 4 << true << "Unfreeze" << "color: rgb(0,0,0);";
    // Any state other than 0 counts as frozen.
    QTest::newRow("card in state 1") << true << 1 << true << "Unfreeze" << "color: rgb(0,0,0);";
}

void TestOstTableListOperateBtn::facesOfARow()
{
    QFETCH(bool, hasCard);
    QFETCH(int, cardStatus);
    QFETCH(bool, usable);
    QFETCH(QString, face);
    QFETCH(QString, sheet);
    OstTableListOperateBtn row;
    ShowRow(row, hasCard, cardStatus);
    QCOMPARE(row.pBtnLoss->isEnabled(), usable);
    QVERIFY(HasFrames(row.pBtnLoss, kLossStrip, usable));
    QCOMPARE(row.pBtnFreeze->isEnabled(), usable);
    QCOMPARE(row.pBtnFreeze->toolTip(), face);
    const bool freezeFace = face == QLatin1String("Freeze");
    QCOMPARE(row.pBtnFreeze->objectName(), freezeFace ? QStringLiteral("2") : QStringLiteral("3"));
    QVERIFY(HasFrames(row.pBtnFreeze, kFreezeStrip, freezeFace));
    QCOMPARE(row.pBtnFreeze->styleSheet(), sheet);
    // Modify and Delete are always usable.
    QVERIFY(row.pBtnModify->isEnabled() && row.pBtnDelete->isEnabled());
}

void TestOstTableListOperateBtn::toggleColourFollowsThePreviousFace()
{
    OstTableListOperateBtn row;
    ShowRow(row, true, 4);
    QCOMPARE(row.pBtnFreeze->styleSheet(), QStringLiteral("color: rgb(0,0,0);"));
    // The next refresh of the frozen row picks the colour of the Unfreeze face it showed.
    ShowRow(row, true, 4);
    QCOMPARE(row.pBtnFreeze->styleSheet(), QStringLiteral("color: rgb(1,120,255);"));
    // Unfrozen again: the face changes at once, the colour only at the refresh after.
    ShowRow(row, true, 0);
    QCOMPARE(row.pBtnFreeze->toolTip(), QStringLiteral("Freeze"));
    QCOMPARE(row.pBtnFreeze->styleSheet(), QStringLiteral("color: rgb(1,120,255);"));
    ShowRow(row, true, 0);
    QCOMPARE(row.pBtnFreeze->styleSheet(), QStringLiteral("color: rgb(0,0,0);"));
    // The card reported lost: disabled, no colour, and the Freeze face.
    ShowRow(row, false, 0);
    QVERIFY(row.pBtnFreeze->styleSheet().isEmpty());
    QCOMPARE(row.pBtnFreeze->objectName(), QStringLiteral("2"));
}

void TestOstTableListOperateBtn::clicksReportTheFaceShown()
{
    OstTableListOperateBtn row;
    row.resize(120, 24);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy reported(&row, &OstTableListOperateBtn::SignalClickLabelBtn);
    QSignalSpy modified(row.pBtnModify, &QPushButton::clicked);
    ShowRow(row, true, 0);

    QTest::mouseClick(row.pBtnModify, Qt::LeftButton);
    QTest::mouseClick(row.pBtnDelete, Qt::LeftButton);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(reported.count(), 0);

    QTest::mouseClick(row.pBtnLoss, Qt::LeftButton);
    QTest::mouseClick(row.pBtnFreeze, Qt::LeftButton);
    ShowRow(row, true, 4);
    QTest::mouseClick(row.pBtnFreeze, Qt::LeftButton);
    QList<int> types;
    for (const QList<QVariant>& args : reported)
        types << args.at(0).toInt();
    QCOMPARE(types, (QList<int>{0, 2, 3}));

    // Without a card neither loss nor the toggle reacts.
    ShowRow(row, false, 0);
    QTest::mouseClick(row.pBtnLoss, Qt::LeftButton);
    QTest::mouseClick(row.pBtnFreeze, Qt::LeftButton);
    QCOMPARE(reported.count(), 3);
}

QTEST_MAIN(TestOstTableListOperateBtn)
#include "tst_ostablelistoperatebtn.moc"

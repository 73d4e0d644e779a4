/*
 * Opens the channel picker from a real button, clicks its boxes and checks which channels it
 * reports and when it goes away. Open builds a popup, connects its OK signal to m_reports and
 * shows it; the cases then click in it and compare the collected reports. The popup deletes itself
 * after OK or Cancel, which is seen through a QPointer turning null, so a case waits for that
 * before it opens another. Reports add up within a case and are cleared by init.
 */
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "LocalNvr/myqcheckbox.h"
#include "LocalNvr/qchannelcopyto.h"
#include "support/checkboxclick.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"

// The popup that picks the channels a record plan is copied to.
class TestQChannelCopyTo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void okReportsTheTickedChannelsInListOrder();
    void selectAllFollowsTheEntries();
    void nothingTickedOrCancelledReportsNothing();
    void opensAboveItsButton();

private:
    QChannelCopyTo* Open(const std::vector<int>& channels);
    // Needs an open popup, and ends the run in qFatal when the channel is not listed.
    MyQCheckBox* Entry(int channel) const;

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QPushButton> m_opener;
    // Turns null by itself when the popup is deleted, which is how the cases see it close.
    QPointer<QChannelCopyTo> m_popup;
    QList<std::vector<int>> m_reports;
};

void TestQChannelCopyTo::init()
{
    m_env.reset(new KorvaneTestEnv);
    QVERIFY(QDir::setCurrent(m_env->ProgramDir()));
    m_opener.reset(new QPushButton(QStringLiteral("CopyTo")));
    m_opener->setGeometry(600, 700, 70, 24);
    m_opener->show();
    m_reports.clear();
}

void TestQChannelCopyTo::cleanup()
{
    // Null if the popup has already closed, and then the delete does nothing. It goes before the
    // button it was built with.
    delete m_popup;
    m_opener.reset();
}

QChannelCopyTo* TestQChannelCopyTo::Open(const std::vector<int>& channels)
{
    m_popup = new QChannelCopyTo(m_opener.get());
    std::vector<QString> names;
    for (int channel : channels)
        names.push_back(QStringLiteral("Channel %1").arg(channel + 1));
    m_popup->SetChannels(channels, names);
    // The signal passes a reference to the popup's vector; append keeps a copy that outlives the
    // popup.
    connect(m_popup.data(), &QChannelCopyTo::OnSignalOkClicked, this,
            [this](std::vector<int>& picked) { m_reports.append(picked); });
    m_popup->show();
    return m_popup;
}

MyQCheckBox* TestQChannelCopyTo::Entry(int channel) const
{
    for (MyQCheckBox* box : m_popup->findChildren<MyQCheckBox*>()) {
        if (box->GetChannel() == channel)
            return box;
    }
    qFatal("no entry %d", channel);
    return nullptr;
}

void TestQChannelCopyTo::okReportsTheTickedChannelsInListOrder()
{
    QChannelCopyTo* popup = Open({0, 2, 3});
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    ClickCheckBox(Entry(3));
    ClickCheckBox(Entry(0));
    QTest::mouseClick(Child<QPushButton>(popup, "btnOK"), Qt::LeftButton);
    QCOMPARE(m_reports.size(), 1);
    // Ticked as 3, then 0, but reported in list order.
    QCOMPARE(m_reports.at(0), (std::vector<int>{0, 3}));
    QTRY_VERIFY(m_popup.isNull());
}

void TestQChannelCopyTo::selectAllFollowsTheEntries()
{
    QChannelCopyTo* popup = Open({4, 5, 6});
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    auto* all = Child<QCheckBox>(popup, "chkSelAll");

    ClickCheckBox(all);
    for (int channel : {4, 5, 6})
        QCOMPARE(Entry(channel)->checkState(), Qt::Checked);
    QCOMPARE(all->checkState(), Qt::Checked);

    ClickCheckBox(Entry(5));
    // One of three unticked turns the box to partial; ticking it again brings back the full mark.
    QCOMPARE(all->checkState(), Qt::PartiallyChecked);
    ClickCheckBox(Entry(5));
    QCOMPARE(all->checkState(), Qt::Checked);
    // Checked steps to none; from none the click steps to partial, which means all.
    ClickCheckBox(all);
    QCOMPARE(all->checkState(), Qt::Unchecked);
    QCOMPARE(Entry(4)->checkState(), Qt::Unchecked);
    ClickCheckBox(all);
    QCOMPARE(all->checkState(), Qt::Checked);
    QCOMPARE(Entry(6)->checkState(), Qt::Checked);
    // From some ticked, a click ticks the rest.
    ClickCheckBox(Entry(4));
    ClickCheckBox(all);
    QCOMPARE(Entry(4)->checkState(), Qt::Checked);
    QCOMPARE(all->checkState(), Qt::Checked);
}

void TestQChannelCopyTo::nothingTickedOrCancelledReportsNothing()
{
    QChannelCopyTo* popup = Open({});
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // With no entries the select-all box has nothing to tick, so OK closes the popup without a
    // report.
    ClickCheckBox(Child<QCheckBox>(popup, "chkSelAll"));
    QTest::mouseClick(Child<QPushButton>(popup, "btnOK"), Qt::LeftButton);
    QTRY_VERIFY(m_popup.isNull());

    popup = Open({1, 2});
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    ClickCheckBox(Entry(1));
    QTest::mouseClick(Child<QPushButton>(popup, "btnCancel"), Qt::LeftButton);
    QTRY_VERIFY(m_popup.isNull());
    // Checked once for both popups, since m_reports keeps what either of them sent.
    QVERIFY(m_reports.isEmpty());
}

void TestQChannelCopyTo::opensAboveItsButton()
{
    m_opener->setGeometry(1000, 700, 70, 24);
    // The window system may move the button later than the call, and the popup's place is worked
    // out from the button's.
    QTRY_COMPARE(m_opener->mapToGlobal(QPoint(0, 0)), QPoint(1000, 700));
    // Where it puts itself; the offscreen platform shifts a shown window by frame margins of its own.
    m_popup = new QChannelCopyTo(m_opener.get());
    QCOMPARE(m_popup->size(), QSize(300, 500));
    // Right edges line up, 770 + 300 = 1000 + 70, and the bottom at 190 + 500 = 690 stays 10 above
    // the button.
    QCOMPARE(m_popup->pos(), QPoint(770, 190));
}

QTEST_MAIN(TestQChannelCopyTo)
#include "tst_qchannelcopyto.moc"

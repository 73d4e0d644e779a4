// The intercom server address dialog over the intercom test site's module: the address rule, the address it
// hands the module on opening, and what OK does with a typed address.

#include <memory>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "VideoTalk/videotalkserversettingdialog.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/ilogicmodules.h"
#include "support/intercomsite.h"
#include "support/korvanetestenv.h"

class TestVideoTalkServerSettingDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void isValidAddress_data();
    void isValidAddress();
    void openingOnTheUnsetAddressHandsTheLocalOneAtOnce();
    void openingOnASetAddressKeepsIt();
    void onlyDigitsAndPointsCanBeTyped();
    void refusedTextsKeepTheDialogOpen_data();
    void refusedTextsKeepTheDialogOpen();
    void anAcceptedAddressIsHandedOnAsTyped();
    void aRefusedAddressKeepsTheDialogAndItsText();
    void dialogsActOnTheModuleIndependently();

private:
    // A dialog as the openers create it: a child of the host, deleted on close, shown.
    VideoTalkServerSettingDialog* Open();
    static LXGUI::LXLineEdit* Edit(QWidget* dialog)
    {
        return dialog->findChild<LXGUI::LXLineEdit*>(QStringLiteral("edtAddress"));
    }
    static void PressOk(LXGUI::LXCustomDialog* dialog)
    {
        QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    }
    MeridLogic::IVideoTalkManager* Talk() const { return IntercomSite::Talk(); }
    std::string Address() const { return Talk()->GetServerAddress(); }

    IntercomSite m_site;
    std::unique_ptr<QWidget> m_host;
    QList<LXGUI::MessageBoxRequest> m_boxes;
};

void TestVideoTalkServerSettingDialog::init()
{
    QVERIFY(m_site.Start());
    m_site.ClearNotices();
    m_boxes.clear();
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_boxes << request;
        return request.buttons;
    });
    m_host.reset(new QWidget);
    m_host->resize(800, 600);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestVideoTalkServerSettingDialog::cleanup()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_host.reset();
    m_site.Stop();
}

VideoTalkServerSettingDialog* TestVideoTalkServerSettingDialog::Open()
{
    VideoTalkServices services;
    services.videoTalk = Talk();
    services.notify = m_site.Notifier();
    auto* dialog = new VideoTalkServerSettingDialog(services, m_host.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

void TestVideoTalkServerSettingDialog::isValidAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "192.168.1.20" << true;
    QTest::newRow("edges of a part") << "0.255.0.255" << true;
    QTest::newRow("leading zeros") << "010.001.000.009" << true;
    QTest::newRow("unset, exactly") << "127.0.0.1" << false;
    QTest::newRow("unset with a leading zero") << "127.0.0.01" << true;
    QTest::newRow("any, exactly") << "0.0.0.0" << false;
    QTest::newRow("any with leading zeros") << "00.0.0.0" << true;
    QTest::newRow("broadcast, exactly") << "255.255.255.255" << false;
    QTest::newRow("broadcast with a leading zero") << "0255.255.255.255" << true;
    QTest::newRow("part above 255") << "192.168.1.256" << false;
    QTest::newRow("three parts") << "192.168.1" << false;
    QTest::newRow("five parts") << "192.168.1.2.3" << false;
    QTest::newRow("empty part") << "192.168..2" << false;
    QTest::newRow("trailing point") << "192.168.1.2." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("not a number") << "192.168.a.2" << false;
    QTest::newRow("too long to be a number") << "192.168.99999999999.2" << false;
}

void TestVideoTalkServerSettingDialog::isValidAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(VideoTalkServerSettingDialog::IsValidAddress(address), valid);
}

void TestVideoTalkServerSettingDialog::openingOnTheUnsetAddressHandsTheLocalOneAtOnce()
{
    QCOMPARE(Address(), std::string("127.0.0.1"));
    const QString local = VideoTalkServerSettingDialog::FindLocalAddress();
    QVERIFY(local == QLatin1String("127.0.0.1") || VideoTalkServerSettingDialog::IsValidAddress(local));

    QPointer<VideoTalkServerSettingDialog> dialog = Open();
    QCOMPARE(dialog->GetTitle(), QStringLiteral("Server Setting"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("lblAddress"))->text(), QStringLiteral("Server Address"));
    QCOMPARE(Edit(dialog)->text(), local);
    QCOMPARE(Address(), local.toStdString());
    // Cancelling keeps the module on it.
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(Address(), local.toStdString());
    QVERIFY(m_site.Notices().isEmpty());
}

void TestVideoTalkServerSettingDialog::openingOnASetAddressKeepsIt()
{
    QCOMPARE(Talk()->SetServerAddress("10.4.0.99"), 0);
    QPointer<VideoTalkServerSettingDialog> dialog = Open();
    QCOMPARE(Edit(dialog)->text(), QStringLiteral("10.4.0.99"));
    QCOMPARE(Address(), std::string("10.4.0.99"));
    dialog->close();
}

void TestVideoTalkServerSettingDialog::onlyDigitsAndPointsCanBeTyped()
{
    QPointer<VideoTalkServerSettingDialog> dialog = Open();
    LXGUI::LXLineEdit* edit = Edit(dialog);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("1a0 .-4+.x0.,7"));
    QCOMPARE(edit->text(), QStringLiteral("10.4.0.7"));
    dialog->close();
}

void TestVideoTalkServerSettingDialog::refusedTextsKeepTheDialogOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");
    QTest::newRow("empty") << "" << "Server address is empty!";
    QTest::newRow("part above 255") << "10.4.0.300" << "Server address is invalid!";
    QTest::newRow("empty part") << "10.4..7" << "Server address is invalid!";
    QTest::newRow("unset") << "127.0.0.1" << "Server address is invalid!";
}

void TestVideoTalkServerSettingDialog::refusedTextsKeepTheDialogOpen()
{
    QFETCH(QString, typed);
    QFETCH(QString, told);
    QCOMPARE(Talk()->SetServerAddress("10.4.0.99"), 0);
    QPointer<VideoTalkServerSettingDialog> dialog = Open();
    LXGUI::LXLineEdit* edit = Edit(dialog);
    edit->clear();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    PressOk(dialog);

    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).title, QStringLiteral("Prompt"));
    QCOMPARE(m_boxes.at(0).text, told);
    QCOMPARE(m_boxes.at(0).buttons, 0x4000);
    QVERIFY(!dialog.isNull() && dialog->isVisible());
    QCOMPARE(edit->text(), typed);
    QCOMPARE(Address(), std::string("10.4.0.99"));
    QVERIFY(m_site.Notices().isEmpty());
    dialog->close();
}

void TestVideoTalkServerSettingDialog::anAcceptedAddressIsHandedOnAsTyped()
{
    QPointer<VideoTalkServerSettingDialog> dialog = Open();
    LXGUI::LXLineEdit* edit = Edit(dialog);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("010.4.0.007"));
    PressOk(dialog);

    QTRY_VERIFY(dialog.isNull());
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(Address(), std::string("010.4.0.007"));
    QCOMPARE(m_site.Notices().size(), 1);
    QCOMPARE(m_site.Notices().at(0).title, QStringLiteral("Prompt"));
    QCOMPARE(m_site.Notices().at(0).text, QStringLiteral("Set server address successful!"));
    QCOMPARE(m_site.Notices().at(0).kind, 1);
}

void TestVideoTalkServerSettingDialog::aRefusedAddressKeepsTheDialogAndItsText()
{
    QPointer<VideoTalkServerSettingDialog> dialog = Open();
    // The store cannot be opened any more: the module refuses every change.
    const QString store = m_site.Env().ConfigDir() + QStringLiteral("/VideoTalk.db");
    QVERIFY(QFile::remove(store));
    QVERIFY(QDir().mkpath(store));
    QVERIFY(Talk()->SetServerAddress("10.4.0.8") != 0);

    LXGUI::LXLineEdit* edit = Edit(dialog);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("10.4.0.7"));
    PressOk(dialog);

    // The notice tells it; the dialog stays with the address typed, for another try or Cancel.
    QTRY_COMPARE(m_site.NoticeTexts(), QStringList{QStringLiteral("Set server address failed!")});
    QCOMPARE(m_site.Notices().at(0).kind, 1);
    QVERIFY(m_boxes.isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(!dialog.isNull() && dialog->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("10.4.0.7"));

    // Once the store takes changes again, the same text goes through and the dialog closes.
    QVERIFY(QDir(store).removeRecursively());
    PressOk(dialog);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(Address(), std::string("10.4.0.7"));
    QCOMPARE(m_site.NoticeTexts().last(), QStringLiteral("Set server address successful!"));
}

void TestVideoTalkServerSettingDialog::dialogsActOnTheModuleIndependently()
{
    QPointer<VideoTalkServerSettingDialog> first = Open();
    QPointer<VideoTalkServerSettingDialog> second = Open();
    Edit(first)->setText(QStringLiteral("10.4.0.1"));
    Edit(second)->setText(QStringLiteral("10.4.0.2"));
    PressOk(second);
    QTRY_VERIFY(second.isNull());
    QCOMPARE(Address(), std::string("10.4.0.2"));
    QVERIFY(!first.isNull() && first->isVisible());
    PressOk(first);
    QTRY_VERIFY(first.isNull());
    QCOMPARE(Address(), std::string("10.4.0.1"));
    QCOMPARE(m_site.NoticeTexts(), (QStringList{QStringLiteral("Set server address successful!"),
                                                QStringLiteral("Set server address successful!")}));
}

QTEST_MAIN(TestVideoTalkServerSettingDialog)
#include "tst_videotalkserversettingdialog.moc"

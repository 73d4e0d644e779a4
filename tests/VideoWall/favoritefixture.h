#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "DeviceManager/devicesitefixture.h"
#include "VideoWall/favoritemanager.h"
#include "VideoWall/favoritetree.h"
#include "support/devicechannelkey.h"

// One test function's installation for the favourites: fresh folders with the program folder current (the
// rows read their pictures from there), the default simulated site behind the device logic module, and an
// empty favourite store.
class FavoriteFixture
{
public:
    FavoriteFixture()
        : m_site(new DeviceSiteFixture)
    {
        m_site->Env().UseAsProgramFolder();
        MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
        TalClientApp().m_pDeviceManager = DeviceSiteFixture::LogicDevices();
        FavoriteManager::GetInstance()->ClearForTest();
    }
    ~FavoriteFixture()
    {
        FavoriteManager::GetInstance()->ClearForTest();
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    }

    DeviceSiteFixture& Site() { return *m_site; }
    KorvaneTestEnv& Env() { return m_site->Env(); }
    MeridLogic::IDeviceManager* Devices() const { return DeviceSiteFixture::LogicDevices(); }

    static QString FileText()
    {
        QFile file(FavoriteManager::FilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static void WriteFile(const QByteArray& text)
    {
        QFile file(FavoriteManager::FilePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // Adds a device of the simulated site and waits until it is online; its id or -1.
    qint64 AddOnline(const char* name, const char* address)
    {
        const qint64 id = DeviceSiteFixture::Add(name, address);
        if (id < 0 || !QTest::qWaitFor([&] { return Devices()->IsDeviceOnline(id); }, KorvaneTest::WaitMs(5000)))
            return -1;
        return id;
    }
    // The id of a video channel of the device (by number).
    qint64 VideoChannel(qint64 deviceId, int number)
    {
        return DeviceChannelKey(Devices(), deviceId, MeridLogic::ChannelVideo, number);
    }
    static bool SameIcon(const QIcon& icon, const QString& imageName)
    {
        const QImage expected = FavoriteManager::IconOf(imageName).pixmap(16, 16).toImage();
        return !expected.isNull() && icon.pixmap(16, 16).toImage() == expected;
    }
    static QTreeWidgetItem* RowNamed(QTreeWidget* tree, const QString& text)
    {
        const QList<QTreeWidgetItem*> rows = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return rows.isEmpty() ? nullptr : rows.first();
    }

private:
    std::unique_ptr<DeviceSiteFixture> m_site;
};

// The picture component's local picture store: what is entered outlives the component and the process, is
// read back whole, and is kept beside the component's resource folder once it has one.

#include <memory>

#include <QDir>
#include <QtTest>

#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "nexa/imagiopicturestore.h"
#include "nexa/lumarender.h"
#include "support/korvanetestenv.h"

namespace {

// The quotes in the folder and device name and the full remark are there to test storage: text
// that is badly escaped or cut short would not read back equal.
Nexa::PictureFileInfo_t Picture(const char* name, int64_t time, const char* channel)
{
    Nexa::PictureFileInfo_t picture;
    picture.nFormat = 2;
    picture.nSize = 4321;
    picture.nCaptureTime = time;
    qstrncpy(picture.szFolder, "/pictures/o'clock", sizeof(picture.szFolder));
    qstrncpy(picture.szFileName, name, sizeof(picture.szFileName));
    qstrncpy(picture.szChannelId, channel, sizeof(picture.szChannelId));
    qstrncpy(picture.szReason, "daily maintain", sizeof(picture.szReason));
    // A field filled to its last byte.
    memset(picture.szRemark, 'r', sizeof(picture.szRemark) - 1);
    qstrncpy(picture.szDeviceName, "Gate \"North\"", sizeof(picture.szDeviceName));
    return picture;
}

// Gives the number of the new record, counted from 0, or -1 if it is refused.
int Add(Nexa::IPicAccessComponent* pictures, const Nexa::PictureFileInfo_t& picture)
{
    return pictures->AddPictureRecord(nullptr, 0, &picture);
}

// Can be called repeatedly: entries made through separate calls are expected to land in the same
// store.
Nexa::IPicAccessComponent* Component()
{
    return Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
}

} // namespace

class TestLocalPictureStore : public QObject
{
    Q_OBJECT
private slots:
    // A fresh environment for each test, so the numbering starts at 0 again.
    void init() { m_env.reset(new KorvaneTestEnv); }
    void cleanup()
    {
        // The handler is closed while the environment is still there.
        Nexa::CPicRecHandlerInstance::UninitDBHandler();
        m_env.reset();
    }
    void recordsOutliveTheComponent();
    void storeFollowsTheResourceFolder();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestLocalPictureStore::recordsOutliveTheComponent()
{
    QCOMPARE(Add(Component(), Picture("a.tiff", 1000, "7$1$0$1")), 0);
    QCOMPARE(Add(Component(), Picture("b.tiff", 2000, "7$1$0$2")), 1);
    // A record without a file name is refused and uses up no number: the next one entered below
    // gets 2.
    Nexa::PictureFileInfo_t unnamed;
    QCOMPARE(Component()->AddPictureRecord(nullptr, 0, &unnamed), -1);
    // With the handler closed, the records read below have to come from storage.
    Nexa::CPicRecHandlerInstance::UninitDBHandler();

    Nexa::IPicAccessComponent* again = Component();
    const std::vector<Nexa::PictureFileInfo_t> records = again->GetPictureRecords();
    QCOMPARE(int(records.size()), 2);
    const Nexa::PictureFileInfo_t& first = records.front();
    const Nexa::PictureFileInfo_t wanted = Picture("a.tiff", 1000, "7$1$0$1");
    QCOMPARE(first.nPictureId, 0);
    QCOMPARE(first.nFormat, 2);
    QCOMPARE(first.nSize, 4321);
    QCOMPARE(first.nCaptureTime, int64_t(1000));
    // Wrapped in QByteArray so that the text is compared and not the address of the array.
    QCOMPARE(QByteArray(first.szFolder), QByteArray(wanted.szFolder));
    QCOMPARE(QByteArray(first.szRemark), QByteArray(wanted.szRemark));
    QCOMPARE(QByteArray(first.szDeviceName), QByteArray(wanted.szDeviceName));
    QCOMPARE(QByteArray(first.szReason), QByteArray("daily maintain"));
    // New entries go on numbering after the stored ones.
    QCOMPARE(Add(again, Picture("c.tiff", 3000, "7$1$0$1")), 2);

    Nexa::LocalPictureQuery_t query;
    query.nBeginTime = 1000;
    query.nEndTime = 3000;
    // Of this channel's two pictures, a.tiff at 1000 lies on the begin and is not found, while
    // c.tiff at 3000 lies on the end and is. b.tiff belongs to another channel.
    query.vecChannelIds = {"7$1$0$1"};
    std::map<int, Nexa::LocalPictureInfo_t> found;
    QCOMPARE(again->QueryPicture(&query, &found), 0);
    QCOMPARE(int(found.size()), 1);
    // The results are keyed from 0, not by picture number, which is 2 for c.tiff. The size is
    // checked first because [] would add a missing entry.
    QCOMPARE(QByteArray(found[0].szFileName), QByteArray("c.tiff"));
    QCOMPARE(QByteArray(found[0].szTitle1), QByteArray(wanted.szDeviceName));
}

void TestLocalPictureStore::storeFollowsTheResourceFolder()
{
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    const QString folder = m_env->ConfigDir() + QStringLiteral("/LocalRes");
    Nexa::IPicAccessComponent* pictures = Component();
    // Init comes before the entry, since it names the folder beside which the store is kept.
    QCOMPARE(pictures->Init(render, QFile::encodeName(folder).constData(), 0), 0);
    QCOMPARE(Add(pictures, Picture("a.jpg", 1000, "7$1$0$1")), 0);
    QVERIFY(QFile::exists(folder + QLatin1Char('/') + QLatin1String(Nexa::CLocalPictureStore::FileName)));
    // Shut down while the render instance given to Init still exists.
    pictures->UnInit();
}

QTEST_MAIN(TestLocalPictureStore)
#include "tst_localpicturestore.moc"

// The photo sources of the basic information page: a picture file, the USB camera, a resident ID card and
// the visitor snapshot of an ACH terminal, each filling the photo the person is saved with.

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsuserbasicinfoform.h"
#include "ACS/ACSUserManager/acsuserbasicinfovistorsnap.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "facetta/ccapturephotodlg.h"
#include "facetta/simusbcamera.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixchinaidcardix.h"
#include "misc/cardixpersonidreader.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

Q_DECLARE_METATYPE(QDate)

namespace {

// A JPEG file padded to exactly the size asked (JPEG readers ignore what follows the end marker).
QString WritePicture(const QString& path, qint64 size)
{
    // The size comes out exact in both directions: a shorter JPEG is padded with zero bytes, a
    // longer one is cut by left(). For 122880, a JPEG of n bytes gets 122880 - n zeros. Size 0
    // skips the block and leaves an existing but empty file. If the file can't be opened, the
    // result is an empty string, not a path.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    if (size > 0) {
        QImage image(40, 50, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        bytes.append(QByteArray(int(qMax<qint64>(0, size - bytes.size())), '\0'));
        file.write(bytes.left(int(size)));
    }
    return QFileInfo(file).absoluteFilePath();
}

// Answers the file dialog of the upload button with the files given.
void AnswerFileDialogWith(const QStringList& files)
{
    // The hook outlives this call, so the list is captured by value. It must hold at least one
    // file, because first() supplies the directory, and all files are looked up in that one
    // directory.
    LXGUI::LXModalHook::SetDialogAnswerer([files](QDialog* dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        // Any other dialog that comes up is rejected, so an unexpected one can't block the run
        // waiting for a user.
        if (!fileDialog)
            return int(QDialog::Rejected);
        fileDialog->setDirectory(QFileInfo(files.first()).absolutePath());
        // Several names go into the dialog as one quoted, space-separated text, for example
        // "edge.jpg" "second.jpg", the form its file name field takes for a multiple selection.
        QStringList names;
        for (const QString& file : files)
            names << QStringLiteral("\"%1\"").arg(QFileInfo(file).fileName());
        fileDialog->selectFile(names.join(QLatin1Char(' ')));
        // QFileDialog::accept() is protected, so it is reached by name through the meta-object.
        // The dialog's own result is returned, so a selection it refuses is not reported as
        // accepted.
        QMetaObject::invokeMethod(fileDialog, "accept");
        return fileDialog->result();
    });
}

QString PhotoFolder()
{
    // The trailing slash lets callers append a bare file name.
    return GetConfigFilePath(QString()) + QStringLiteral("/PersonPic/");
}

bool IsPhotoName(const QString& name, const QString& extension)
{
    // The stamp is year, month, day, hour, minute and second without zero padding: four digits
    // plus five parts of one or two digits, hence 9 to 14. The optional _n is the suffix a taken
    // name receives. The extension is compared case-sensitively.
    return QRegularExpression(QStringLiteral("^pic_\\d{9,14}(_\\d+)?\\.") + QRegularExpression::escape(extension) + "$")
        .match(name)
        .hasMatch();
}

} // namespace

// Drives the page as a user would: a test emits a button signal on the lblPersonPic widget by
// name, a dialog answerer or simulated device supplies the input, and the outcome is read from the
// page's fields, its signals, the message boxes and the photo folder. The environment, store and
// simulated site are created once and shared by all tests, so per-test state is reset in init()
// and cleanup().
class TestACSUserPhotoSources : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase() once before everything else, and init() and cleanup() around
    // every test function, once per row where a _data() function supplies rows.
    void initTestCase();
    void init();
    void cleanup();
    void uploadedFile_data();
    void uploadedFile();
    void cameraPhoto();
    void idCardErrors_data();
    void idCardErrors();
    void idCardPhotoAndIdentity_data();
    void idCardPhotoAndIdentity();
    void collidingPhotoNamesGetASuffix();
    void visitorEventReachesSnapshotOnGuiThread();
    void visitorSnapshotConfirmed();
    void otherLanguageOffersNoIdButtons();

private:
    // Returns null if the window never gets exposed, so callers check the result before using it.
    std::unique_ptr<ACSUserBasicInfoWidget> NewPage(const char* language = "zh_cn");

    // Members are destroyed in reverse order: the site first, then the store, the environment
    // last. Keep the environment declared first so that it outlives the other two.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<SimSiteFixture> m_site;
};

void TestACSUserPhotoSources::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_store.reset(new MeridModel::ACSUserDataManager);
    // A failure here or at the site check below makes Qt Test skip all the test functions, since
    // none could run meaningfully without them.
    QCOMPARE(m_store->InitDatabase(), 0);
    // The default site's identity-card terminal takes these visitors' cards.
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    qRegisterMetaType<QDate>("QDate");
}

void TestACSUserPhotoSources::init()
{
    // Tests compare the last text and the number of boxes shown, so boxes left from an earlier
    // test or row would falsify them.
    m_env->Boxes().Clear();
    // The simulated card reader and camera are set through static calls and keep their state
    // between tests. A fault code left by an idCardErrors() row would otherwise fail the card
    // reads that follow.
    Cardix::ChinaIDCardix::SimSetFault(0);
    Cardix::ChinaIDCardix::SimTakeCardOff();
    Facetta::SimUsbCamera::SetPresent(true);
}

void TestACSUserPhotoSources::cleanup()
{
    // The answerer in cameraPhoto() captures a local variable by reference, so it must not stay
    // installed once that test has returned, including when it returns early on a failed check.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // Fixed names such as UsbCameraPhoto.jpg and IDCARD.jpg would otherwise survive, and a check
    // that a file is absent, or was written just now, would see an older one.
    QDir(PhotoFolder()).removeRecursively();
}

std::unique_ptr<ACSUserBasicInfoWidget> TestACSUserPhotoSources::NewPage(const char* language)
{
    // The language is global and is set before the page is built, because it decides which photo
    // button signals get connected. It stays set until the next NewPage() call.
    QSystem::GetInstance()->m_SettingsInfo.LanguageCode = QLatin1String(language);
    ACSServices services;
    // The page gets a plain pointer; the store stays owned by the test class, which outlives every
    // page created here.
    services.personStore = m_store.get();
    std::unique_ptr<ACSUserBasicInfoWidget> page(new ACSUserBasicInfoWidget(services));
    page->InitPersonInfo(MeridModel::_PERSON());
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

void TestACSUserPhotoSources::uploadedFile_data()
{
    // "taken" tells whether the page accepts the picture, "message" which box text is expected; an
    // empty message means that no box text appears.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("message");
    // An empty file is refused silently: no photo and no message.
    QTest::newRow("empty") << "empty.jpg" << qint64(0) << false << QString();
    // The limit is inclusive: 120 * 1024 = 122880 bytes is accepted, and 122881 is refused with
    // the message.
    QTest::newRow("exactly 120 KB") << "edge.jpg" << qint64(122880) << true << QString();
    QTest::newRow("one byte more") << "big.jpg" << qint64(122881) << false
                                   << QStringLiteral("The size of file is smaller than 120KB.");
    QTest::newRow("suffix keeps its case") << "Face.JPG" << qint64(3000) << true << QString();
}

void TestACSUserPhotoSources::uploadedFile()
{
    QFETCH(QString, fileName);
    QFETCH(qint64, size);
    QFETCH(bool, taken);
    QFETCH(QString, message);
    auto page = NewPage();
    QVERIFY(page);
    QTemporaryDir pictures;
    const QString chosen = WritePicture(pictures.filePath(fileName), size);
    // Only the first of several chosen files counts.
    const QString second = WritePicture(pictures.filePath(QStringLiteral("second.jpg")), 2000);
    AnswerFileDialogWith({chosen, second});
    // Pixmaps are compared by cache key, which changes when the label is given a new pixmap, so no
    // pixel comparison is needed.
    const QPixmap before = page->findChild<QLabel*>("lblPersonPic")->pixmap(Qt::ReturnByValue);

    // A signal can be invoked by name like a slot, so the test needs neither the label's concrete
    // class nor a real button click.
    QMetaObject::invokeMethod(page->findChild<QObject*>("lblPersonPic"), "SignalClickUploadPicBtn");
    QCOMPARE(m_env->Boxes().LastText(), message);

    MeridModel::_PERSON person;
    page->findChild<QLineEdit*>("EditPersonName")->setText(QStringLiteral("Ann"));
    const QPixmap after = page->findChild<QLabel*>("lblPersonPic")->pixmap(Qt::ReturnByValue);
    QCOMPARE(after.cacheKey() != before.cacheKey(), taken);
    if (!taken)
        return;
    // What the page keeps goes into the record and into the photo folder on save.
    m_env->Boxes().Clear();
    page->findChild<QLineEdit*>("EditPersonID")->setText(QStringLiteral("1"));
    QVERIFY(page->GetPersonInfo(person));
    // The extension is taken over as chosen: Face.JPG must be stored as pic_….JPG, not .jpg.
    QVERIFY2(IsPhotoName(person.photoFile, QFileInfo(fileName).suffix()), qPrintable(person.photoFile));
    // The equal size shows two things: the first file was stored, since the second has 2000 bytes,
    // and it was copied unchanged, since re-encoding the picture would drop the padding.
    QCOMPARE(QFileInfo(PhotoFolder() + person.photoFile).size(), size);
}

void TestACSUserPhotoSources::cameraPhoto()
{
    auto page = NewPage("en");
    QVERIFY(page);
    // Cancelled: nothing changes.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* dialog) {
        auto* camera = qobject_cast<Facetta::CCapturePhotoDlg*>(dialog);
        if (!camera)
            return int(QDialog::Rejected);
        QTest::mouseClick(camera->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
        return camera->result();
    });
    QMetaObject::invokeMethod(page->findChild<QObject*>("lblPersonPic"), "SignalCameraBtnClick");
    QVERIFY(!QFileInfo::exists(PhotoFolder() + "UsbCameraPhoto.jpg"));

    // Taken and accepted: the portrait lands in the capture file and becomes the person's photo.
    bool okWasDisabledBeforeCapture = false;
    // Capturing by reference is possible because the dialog runs and ends inside the signal call
    // below, while the local flag is still alive.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* camera = qobject_cast<Facetta::CCapturePhotoDlg*>(dialog);
        if (!camera)
            return int(QDialog::Rejected);
        QPushButton* ok = camera->GetButton(LXGUI::LXCustomDialog::Ok);
        // Read before the capture click, because OK becomes available only through a capture. A
        // click on a disabled button does nothing, so the acceptance below also depends on the
        // capture having worked.
        okWasDisabledBeforeCapture = !ok->isEnabled();
        QTest::mouseClick(camera->CaptureButton(), Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
        return camera->result();
    });
    QMetaObject::invokeMethod(page->findChild<QObject*>("lblPersonPic"), "SignalCameraBtnClick");
    QVERIFY(okWasDisabledBeforeCapture);
    const QImage saved(PhotoFolder() + "UsbCameraPhoto.jpg");
    QVERIFY(!saved.isNull());
    QCOMPARE(saved.size(), QSize(360, 480));
    // After a photo is accepted the focus goes to the name field, ready for typing.
    QCOMPARE(page->focusWidget(), page->findChild<QWidget*>("EditPersonName"));
}

void TestACSUserPhotoSources::idCardErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "load dll failed!";
    QTest::newRow("2") << 2 << "resolve dll function failed!";
    QTest::newRow("3") << 3 << "not found device!";
    QTest::newRow("4") << 4 << "not get samid!";
    QTest::newRow("5") << 5 << "not Authenticate card!";
    QTest::newRow("6") << 6 << "not found card!";
    QTest::newRow("7") << 7 << "open device failed!";
    // Codes outside the known list fall back to the text of code 7.
    QTest::newRow("negative") << -3 << "open device failed!";
}

void TestACSUserPhotoSources::idCardErrors()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    auto page = NewPage();
    QVERIFY(page);
    // A complete, readable card is placed, so the fault code alone is what makes the read fail.
    Cardix::ChinaIDCardix::SimPlaceCard({QStringLiteral("Zhang"), 1, QStringLiteral("110101199001011234"),
                                         QStringLiteral("Han"), QDate(1990, 1, 1), QStringLiteral("Road 1"),
                                         QImage()});
    Cardix::ChinaIDCardix::SimSetFault(code);
    QSignalSpy identity(page.get(), &ACSUserBasicInfoWidget::SignalGetPersonIDEvent);
    QMetaObject::invokeMethod(page->findChild<QObject*>("lblPersonPic"), "SignalIDCardBtnClick");
    // Exactly one box, no identity signal and an untouched name field: a failed read must not fill
    // the page partly.
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().LastText(), text);
    QCOMPARE(identity.count(), 0);
    QVERIFY(page->findChild<QLineEdit*>("EditPersonName")->text().isEmpty());
}

void TestACSUserPhotoSources::idCardPhotoAndIdentity_data()
{
    QTest::addColumn<QSize>("cardPhoto");
    QTest::addColumn<QSize>("stored");
    // 102 x 126 times three gives 306 x 378, while a photo already 200 wide is stored at its own
    // size.
    QTest::newRow("small photo is enlarged threefold") << QSize(102, 126) << QSize(306, 378);
    QTest::newRow("200 wide stays") << QSize(200, 240) << QSize(200, 240);
    // QSize() is invalid, so the test places a card with a null image. The expected 0 x 0 is the
    // size of a QImage that could not be loaded, meaning no usable IDCARD.jpg was written.
    QTest::newRow("no photo") << QSize() << QSize(0, 0);
}

void TestACSUserPhotoSources::idCardPhotoAndIdentity()
{
    QFETCH(QSize, cardPhoto);
    QFETCH(QSize, stored);
    auto page = NewPage();
    QVERIFY(page);
    QImage photo;
    if (cardPhoto.isValid()) {
        photo = QImage(cardPhoto, QImage::Format_RGB32);
        photo.fill(Qt::gray);
    }
    Cardix::ChinaIDCardix::SimPlaceCard({QStringLiteral("Zhang San"), 1, QStringLiteral("110101199001011234"),
                                         QStringLiteral("Han"), QDate(1990, 1, 1), QStringLiteral("Road 1"), photo});
    QSignalSpy identity(page.get(), &ACSUserBasicInfoWidget::SignalGetPersonIDEvent);
    QMetaObject::invokeMethod(page->findChild<QObject*>("lblPersonPic"), "SignalIDCardBtnClick");
    QVERIFY(m_env->Boxes().Shown().isEmpty());

    const QImage saved(PhotoFolder() + "IDCARD.jpg");
    QCOMPARE(saved.size(), stored);
    QCOMPARE(page->findChild<QLineEdit*>("EditPersonName")->text(), QStringLiteral("Zhang San"));
    QCOMPARE(page->focusWidget(), page->findChild<QWidget*>("EditPersonName"));
    QCOMPARE(identity.count(), 1);
    // The signal's order differs from the card's: number, address, birth date, sex, ethnic group.
    // The name is not among these and goes straight into the name field.
    const QList<QVariant> args = identity.first();
    QCOMPARE(args.at(0).toString(), QStringLiteral("110101199001011234"));
    QCOMPARE(args.at(1).toString(), QStringLiteral("Road 1"));
    QCOMPARE(args.at(2).toDate(), QDate(1990, 1, 1));
    QCOMPARE(args.at(3).toInt(), 1);
    QCOMPARE(args.at(4).toString(), QStringLiteral("Han"));
}

void TestACSUserPhotoSources::collidingPhotoNamesGetASuffix()
{
    // A name already in the photo folder (another person's picture of the same second) is not reused.
    QDir().mkpath(PhotoFolder());
    // Without zero padding, 11 January 10:15:30 becomes 2026 1 11 10 15 30, and 1 November becomes
    // 2026 11 1 10 15 30. Both read 2026111101530.
    const QDateTime moment(QDate(2026, 1, 11), QTime(10, 15, 30));
    const QString first = ACSUserBasicInfoWidget::NewPhotoName(QStringLiteral("jpg"), moment);
    QCOMPARE(first, QStringLiteral("pic_2026111101530.jpg"));
    // Opening for writing creates an empty file, which the temporary QFile closes at once. Its
    // existence is enough to make the name count as taken.
    QFile(PhotoFolder() + first).open(QIODevice::WriteOnly);
    // 1 November at the same time gives the same stamp.
    const QString second = ACSUserBasicInfoWidget::NewPhotoName(QStringLiteral("jpg"), QDateTime(QDate(2026, 11, 1), QTime(10, 15, 30)));
    QVERIFY(second != first);
    QVERIFY2(IsPhotoName(second, QStringLiteral("jpg")), qPrintable(second));
}

void TestACSUserPhotoSources::visitorEventReachesSnapshotOnGuiThread()
{
    // The connection data is stored before the title is refreshed, as the title reports whether
    // the terminal is online.
    QVERIFY(m_store->SetAchConnectInfo(8000, QStringLiteral("192.168.1.150"), QStringLiteral("admin"),
                                       QStringLiteral("ach12345")));
    ACSUserBasicInfoVistorSnap dialog(m_store.get(), nullptr);
    dialog.RefreshTitle();
    QVERIFY(dialog.GetTitle().endsWith(QStringLiteral("(ACH Device Online)")));
    dialog.show();
    QPushButton* ok = dialog.GetButton(LXGUI::LXCustomDialog::Ok);
    QVERIFY(!ok->isEnabled());

    // OK before any snapshot does nothing.
    QSignalSpy confirmed(&dialog, &ACSUserBasicInfoVistorSnap::SignalOkBtnClick);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog.isVisible());

    QThread* shownOn = nullptr;
    // The same signal is connected twice to tell the threads apart: a queued connection runs on
    // the dialog's thread, a direct one on whichever thread emits.
    connect(&dialog, &ACSUserBasicInfoVistorSnap::SignalPersonIDEventOccur, &dialog,
            [&shownOn] { shownOn = QThread::currentThread(); }, Qt::QueuedConnection);
    QThread* raisedOn = nullptr;
    connect(&dialog, &ACSUserBasicInfoVistorSnap::SignalPersonIDEventOccur, &dialog,
            [&raisedOn] { raisedOn = QThread::currentThread(); }, Qt::DirectConnection);

    QTemporaryDir pictures;
    // The terminal going offline and online again (kinds 3 and 2) shows nothing.
    QVERIFY(m_site->Site()->SetIdentityReaderOnline(false));
    QVERIFY(m_site->Site()->SetIdentityReaderOnline(true));
    // The offline and online events are flushed first, so they can't be mistaken for the card
    // event presented next.
    m_site->Flush();
    Sim::SimIdentityReadout readout;
    readout.snapshotFile = WritePicture(pictures.filePath("snap.jpg"), 3000).toStdString();
    readout.name = "Visitor";
    QVERIFY(m_site->Site()->PresentIdentityCard(readout));
    // The event comes from another thread, so the wait has to keep the event loop running for
    // queued calls to be delivered.
    QTRY_VERIFY(ok->isEnabled());
    QCOMPARE(shownOn, QThread::currentThread());
    QVERIFY(raisedOn && raisedOn != QThread::currentThread());
    QCOMPARE(dialog.KeptEvent().picturePath, QString::fromStdString(readout.snapshotFile));
    QVERIFY(!dialog.PictureLabel()->pixmap(Qt::ReturnByValue).isNull());

    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(confirmed.count(), 1);
    QVERIFY(!dialog.isVisible());
    // Confirming uses up the snapshot: the next opening needs a new event before OK can be
    // clicked.
    QVERIFY(!ok->isEnabled());

    // Gone offline, the title says so when the dialog is opened again.
    QVERIFY(m_site->Site()->SetIdentityReaderOnline(false));
    dialog.RefreshTitle();
    QVERIFY(dialog.GetTitle().endsWith(QStringLiteral("(ACH Device offline)")));
    // The site is shared with the tests that follow, which expect the terminal online.
    QVERIFY(m_site->Site()->SetIdentityReaderOnline(true));
}

void TestACSUserPhotoSources::visitorSnapshotConfirmed()
{
    QVERIFY(m_store->SetAchConnectInfo(8000, QStringLiteral("192.168.1.150"), QStringLiteral("admin"),
                                       QStringLiteral("ach12345")));
    auto page = NewPage();
    QVERIFY(page);
    QMetaObject::invokeMethod(page->findChild<QObject*>("lblPersonPic"), "SignalVistorSnapBtnClick");
    // The dialog is created on demand as a child of the page, which is how it is found here and
    // how otherLanguageOffersNoIdButtons() proves its absence.
    auto* dialog = page->findChild<ACSUserBasicInfoVistorSnap*>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QSignalSpy identity(page.get(), &ACSUserBasicInfoWidget::SignalGetPersonIDEvent);

    struct Case
    {
        QString certificate;
        int identities;
    };
    QTemporaryDir pictures;
    // A certificate number of four characters or fewer passes on the photo and the name only.
    const Case cases[] = {{QStringLiteral("1234"), 0}, {QStringLiteral("12345"), 1}};
    for (const Case& c : cases) {
        // The count is cleared so that it belongs to this case alone.
        identity.clear();
        Sim::SimIdentityReadout readout;
        readout.snapshotFile = WritePicture(pictures.filePath(c.certificate + ".jpg"), 2500).toStdString();
        // The name differs per case, so the name check also proves that the second visitor
        // replaced the first.
        readout.name = "Guest " + c.certificate.toStdString();
        readout.certificateNumber = c.certificate.toStdString();
        readout.address = "Gate 3";
        readout.birthYear = 1980;
        readout.birthMonth = 5;
        readout.birthDay = 6;
        readout.sex = 1;
        // OK hides the dialog, so the second case has to show it again.
        dialog->show();
        QVERIFY(m_site->Site()->PresentIdentityCard(readout));
        QPushButton* ok = dialog->GetButton(LXGUI::LXCustomDialog::Ok);
        QTRY_VERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(page->findChild<QLineEdit*>("EditPersonName")->text(), QString::fromStdString(readout.name));
        QCOMPARE(identity.count(), c.identities);
        // "12345" has five characters and passes on the identity, with the birth date assembled
        // from 1980, 5 and 6. The readout sets no ethnic group, so the last argument is empty.
        // With "1234" no signal comes and there is nothing to look at.
        if (c.identities) {
            QCOMPARE(identity.first().at(0).toString(), c.certificate);
            QCOMPARE(identity.first().at(2).toDate(), QDate(1980, 5, 6));
            QVERIFY(identity.first().at(4).toString().isEmpty());
        }
    }
}

void TestACSUserPhotoSources::otherLanguageOffersNoIdButtons()
{
    auto page = NewPage("en");
    QVERIFY(page);
    auto* image = page->findChild<QWidget*>("lblPersonPic");
    // Checked first, since a missing widget would make the absence of a dialog below prove
    // nothing.
    QVERIFY(image);
    // The visitor-snapshot signal is not connected in other languages: no dialog comes.
    QMetaObject::invokeMethod(image, "SignalVistorSnapBtnClick");
    QVERIFY(!page->findChild<ACSUserBasicInfoVistorSnap*>());
}

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestACSUserPhotoSources)
#include "tst_acsuserphotosources.moc"

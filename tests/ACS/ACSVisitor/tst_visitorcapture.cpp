// The capture side of the visitor registration form without a site: photos from a file (120 KB at most),
// from the camera and from an identity card, stored on save under their stamped names (a failed copy names
// nothing, a name another visitor's photo holds gets a suffix); the identity card's particulars; the desk
// card issuer route.

#include <memory>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ACS/ACSMainControl/acsphotofilename.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "facetta/ccapturephotodlg.h"
#include "facetta/simusbcamera.h"
#include "facetta/vopersonimage.h"
#include "lxgui/lxdatecalendar.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"
#include "misc/cardixchinaidcardix.h"
#include "support/filedialoganswer.h"
#include "support/korvanetestenv.h"
#include "support/labelpicture.h"
#include "support/noticetexts.h"

using MeridModel::_PERSON;

namespace {

// A one-colour JPEG made in memory. The format loses detail, so tests that look at the shown
// picture compare colours by ranges, while tests that look at copies compare the bytes.
QByteArray JpegOf(QColor colour, int width = 20, int height = 20)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return data;
}

bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The tests load a person into a fresh form, hand it photo sources through the file dialog, the
// camera, the identity card or SetPersonPictures, and then check the sources or save. Until the
// save a chosen photo is only a path; the save copies it into the person picture folder and gives
// back both names in photoFile, joined by a question mark.
class TestVisitorCapture : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void photoFileSizeLimit_data();
    void photoFileSizeLimit();
    void savedPhotosGetStampedNames();
    void newCapturePhotoKeepsTheIDName();
    void failedCopyNamesNoFile();
    void anotherVisitorsPhotoIsNeverReplaced();
    void recordPhotosShownAtLoad();
    void cameraPhotoBecomesTheSource();
    void identityCardFillsTheForm();
    void identityCardFaults_data();
    void identityCardFaults();
    void photoButtonsFollowTheMode();
    void deskIssuerFillsTheCard();

private:
    QLineEdit* Edit(const char* name) const { return m_form->findChild<QLineEdit*>(QLatin1String(name)); }
    Facetta::VoPersonImage* Photo(const char* name) const
    {
        return m_form->findChild<Facetta::VoPersonImage*>(QLatin1String(name));
    }
    // Both photos carry buttons of the same object names, so the search starts at the photo and
    // not at the form, where it could find the other one's.
    QPushButton* PhotoButton(const char* photo, const char* button) const
    {
        return Photo(photo)->findChild<QPushButton*>(QLatin1String(button));
    }
    QString Source(const char* name, const QByteArray& data) const
    {
        const QString path = m_env->ConfigDir() + QStringLiteral("/") + QLatin1String(name);
        return WriteFile(path, data) ? path : QString();
    }
    void ShowNew();
    // A new visitor with a name and a certificate number, saved.
    _PERSON Save();

    // The form is given raw pointers to the issuer and the store, so it is declared after them and
    // goes before them; cleanup keeps the same order.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<Cardix::CardIssuer> m_issuer;
    std::unique_ptr<VisitorDetailInfoWidget> m_form;
};

void TestVisitorCapture::init()
{
    m_env = std::make_unique<KorvaneTestEnv>();
    m_env->UseAsProgramFolder();
    m_store = std::make_unique<MeridModel::ACSUserDataManager>();
    QCOMPARE(m_store->InitDatabase(), 0);
    m_issuer = std::make_unique<Cardix::CardIssuer>();
    ACSServices services;
    services.personStore = m_store.get();
    services.cardIssuer = m_issuer.get();
    m_form = std::make_unique<VisitorDetailInfoWidget>(services);
    m_form->resize(504, 599);
    // The notices are kept by a singleton that outlives the form; without the clearing,
    // photoFileSizeLimit could read those of the test before.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    Facetta::SimUsbCamera::SetPresent(true);
}

void TestVisitorCapture::cleanup()
{
    // The answerer and the simulated card are static and outlast the fixture; they are put back
    // here so that a test that ends early leaves nothing to the next one.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    Cardix::ChinaIDCardix::SimSetFault(0);
    Cardix::ChinaIDCardix::SimTakeCardOff();
    m_form.reset();
    m_issuer.reset();
    m_store.reset();
    m_env.reset();
}

void TestVisitorCapture::ShowNew()
{
    m_form->SetPersonInfo(_PERSON(), true, true);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

_PERSON TestVisitorCapture::Save()
{
    // Only blank fields are filled, so a loaded name or the particulars read from a card go into
    // the save unchanged.
    if (Edit("EditPersonName")->text().isEmpty())
        Edit("EditPersonName")->setText(QStringLiteral("Ann"));
    if (Edit("lineEditCetificateNO")->text().isEmpty())
        Edit("lineEditCetificateNO")->setText(QStringLiteral("C1"));
    _PERSON out;
    // QVERIFY can only be used in a function that returns nothing, so a refusal is logged and
    // shows up in the caller's checks of the person.
    if (!m_form->GetPersonInfo(out))
        qWarning("the save was refused");
    return out;
}

void TestVisitorCapture::photoFileSizeLimit_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("notice");
    // The limit is 120 times 1024 bytes, 122880, and that size itself still passes.
    QTest::newRow("120 KB") << 122880 << true << "";
    QTest::newRow("one byte more") << 122881 << false << "The size of file is smaller than 120KB.";
    // An empty file is turned down without a notice.
    QTest::newRow("empty") << 0 << false << "";
}

void TestVisitorCapture::photoFileSizeLimit()
{
    QFETCH(int, bytes);
    QFETCH(bool, taken);
    QFETCH(QString, notice);
    ShowNew();
    // Pads the JPEG with zero bytes to the exact size, or cuts it down, to nothing for 0. The
    // bytes after the picture's end must not keep it from being taken.
    const QString chosen = Source("chosen.jpg", JpegOf(Qt::red).leftJustified(bytes, '\0', true));
    AnswerFileDialogs(chosen);
    // The capture photo has a source before the click on the ID photo's button, so the check below
    // shows that a choice touches only its own photo.
    m_form->SetPersonPictures(QString(), Source("capture.jpg", JpegOf(Qt::blue)));
    QTest::mouseClick(PhotoButton("lblPersonIDPic", "btnUploadPic"), Qt::LeftButton);
    QCOMPARE(m_form->IDPhotoSource(), taken ? chosen : QString());
    QVERIFY(!m_form->CapturePhotoSource().isEmpty());
    QCOMPARE(NoticeTexts(), notice.isEmpty() ? QStringList() : QStringList{notice});

    // A double click on the capture photo chooses its file the same way.
    QTest::mouseDClick(Photo("lblPersonCapturePic"), Qt::LeftButton);
    // A refused file also clears the source that was there: the capture photo had one until this
    // double click.
    QCOMPARE(m_form->CapturePhotoSource(), taken ? chosen : QString());
}

void TestVisitorCapture::savedPhotosGetStampedNames()
{
    ShowNew();
    const QString id = Source("id.jpg", JpegOf(Qt::red));
    const QString capture = Source("capture.jpg", JpegOf(Qt::blue));
    m_form->SetPersonPictures(id, capture);
    const QDateTime before = QDateTime::currentDateTime();
    const _PERSON out = Save();
    const QStringList names = out.photoFile.split(QLatin1Char('?'));
    QCOMPARE(names.size(), 2);
    QVERIFY2(QRegularExpression("^pic_ID\\d{14}\\.jpg$").match(names[0]).hasMatch(), qPrintable(names[0]));
    QVERIFY2(QRegularExpression("^pic_Caption\\d{14}\\.jpg$").match(names[1]).hasMatch(), qPrintable(names[1]));
    // pic_ID is six characters long, so the 14 digits of the stamp start at index 6.
    const QDateTime stamp = QDateTime::fromString(names[0].mid(6, 14), QStringLiteral("yyyyMMddhhmmss"));
    // The stamp has whole seconds and is taken a little later than the time noted above, so an
    // equal time cannot be demanded.
    QVERIFY(qAbs(stamp.secsTo(before)) <= 2);
    QCOMPARE(ReadFile(ACSPersonPicFolder() + names[0]), ReadFile(id));
    QCOMPARE(ReadFile(ACSPersonPicFolder() + names[1]), ReadFile(capture));

    // Without new sources the field stays as loaded.
    _PERSON stored = out;
    stored.personCode = 9;
    QCOMPARE(m_store->AddPersonInfoToDB(stored), 0);
    // Loading the person again must leave no source from the first save behind: this save then has
    // nothing to copy and returns the loaded names.
    m_form->SetPersonInfo(stored, true, true);
    QCOMPARE(Save().photoFile, out.photoFile);
}

void TestVisitorCapture::newCapturePhotoKeepsTheIDName()
{
    _PERSON stored;
    stored.personCode = 3;
    stored.personId = QStringLiteral("3");
    stored.name = QStringLiteral("Ann");
    stored.certificateNo = QStringLiteral("C1");
    stored.cardNo = QStringLiteral("00000001");
    stored.photoFile = QStringLiteral("old_id.jpg?");
    QCOMPARE(m_store->AddPersonInfoToDB(stored), 0);
    m_form->SetPersonInfo(stored, true, true);
    m_form->SetPersonPictures(QString(), Source("capture.jpg", JpegOf(Qt::blue)));
    const QStringList names = Save().photoFile.split(QLatin1Char('?'));
    QCOMPARE(names.value(0), QStringLiteral("old_id.jpg"));
    QVERIFY(names.value(1).startsWith(QStringLiteral("pic_Caption")));
}

void TestVisitorCapture::failedCopyNamesNoFile()
{
    _PERSON stored;
    stored.personCode = 3;
    stored.personId = QStringLiteral("3");
    stored.name = QStringLiteral("Ann");
    stored.certificateNo = QStringLiteral("C1");
    stored.cardNo = QStringLiteral("00000001");
    stored.photoFile = QStringLiteral("a.jpg?b.jpg");
    QCOMPARE(m_store->AddPersonInfoToDB(stored), 0);
    m_form->SetPersonInfo(stored, true, true);
    // The chosen file went away before the save: its copy fails and the old name stays.
    const QString gone = Source("gone.jpg", JpegOf(Qt::red));
    const QString capture = Source("capture.jpg", JpegOf(Qt::blue));
    m_form->SetPersonPictures(gone, capture);
    // Removed only after the form took the path, so it is the copy at the save that fails and not
    // the choice.
    QVERIFY(QFile::remove(gone));
    const QStringList names = Save().photoFile.split(QLatin1Char('?'));
    // The two photos are handled apart: the failed ID copy keeps a.jpg while b.jpg gives way to
    // the new capture name.
    QCOMPARE(names.value(0), QStringLiteral("a.jpg"));
    QVERIFY(names.value(1).startsWith(QStringLiteral("pic_Caption")));
    QVERIFY(QFile::exists(ACSPersonPicFolder() + names.value(1)));
}

void TestVisitorCapture::anotherVisitorsPhotoIsNeverReplaced()
{
    // An earlier visitor saved in the same second holds the name this save would take: whichever second
    // the save falls in, that picture stays and this one gets the name with a suffix.
    QVERIFY(MakeACSPersonPicFolder());
    const QByteArray older = JpegOf(Qt::red);
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    // Takes the names of this second and the three after it, so the save meets a taken one as long
    // as it comes within that time.
    for (int second = 0; second <= 3; ++second) {
        const QString stamp = now.addSecs(second).toString(QStringLiteral("yyyyMMddhhmmss"));
        taken << QStringLiteral("pic_ID") + stamp + QStringLiteral(".jpg");
        QVERIFY(WriteFile(ACSPersonPicFolder() + taken.last(), older));
    }
    ShowNew();
    const QString newer = Source("newer.jpg", JpegOf(Qt::blue, 30, 30));
    m_form->SetPersonPictures(newer, QString());
    const QString name = Save().photoFile.section(QLatin1Char('?'), 0, 0);
    QVERIFY2(name.startsWith(QStringLiteral("pic_ID")) && name.endsWith(QStringLiteral("_1.jpg")), qPrintable(name));
    // Cuts the six characters of _1.jpg and puts .jpg back: the result must be one of the taken
    // names, which shows that the suffix answered a real clash.
    QVERIFY(taken.contains(name.left(name.size() - 6) + QStringLiteral(".jpg")));
    QCOMPARE(ReadFile(ACSPersonPicFolder() + name), ReadFile(newer));
    for (const QString& earlier : taken)
        QCOMPARE(ReadFile(ACSPersonPicFolder() + earlier), older);
}

void TestVisitorCapture::recordPhotosShownAtLoad()
{
    QVERIFY(MakeACSPersonPicFolder());
    QVERIFY(WriteFile(ACSPersonPicFolder() + "red.jpg", JpegOf(Qt::red)));
    _PERSON stored;
    stored.personCode = 3;
    stored.cardNo = QStringLiteral("00000001");
    stored.photoFile = QStringLiteral("red.jpg?missing.jpg");
    m_form->SetPersonInfo(stored, false, true);
    const QColor red = LabelPictureCentre(Photo("lblPersonIDPic"));
    // Ranges and not equality, since JPEG does not keep pure red exactly.
    QVERIFY2(red.red() > 200 && red.green() < 60, qPrintable(red.name()));
    // The missing capture photo shows the default picture.
    QVERIFY(QFile::exists(QStringLiteral("./Skin/theme1/ACS/photo_peopleset.png")));
    const QColor fallback = LabelPictureCentre(Photo("lblPersonCapturePic"));
    QVERIFY(fallback.isValid());
    // The opposite of the test for red, so it fails if the ID photo were shown in both places.
    QVERIFY2(fallback.red() < 200 || fallback.green() > 60, qPrintable(fallback.name()));
}

void TestVisitorCapture::cameraPhotoBecomesTheSource()
{
    ShowNew();
    // Set before the clicks, because the camera dialog is modal and would otherwise wait for a
    // user. The answerer takes a picture, presses Ok and hands back the dialog's own result; any
    // other dialog is rejected.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* dialog) {
        auto* camera = qobject_cast<Facetta::CCapturePhotoDlg*>(dialog);
        if (!camera)
            return int(QDialog::Rejected);
        QTest::mouseClick(camera->CaptureButton(), Qt::LeftButton);
        QTest::mouseClick(camera->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        return camera->result();
    });
    QTest::mouseClick(PhotoButton("lblPersonIDPic", "btnCamera"), Qt::LeftButton);
    QCOMPARE(m_form->IDPhotoSource(), ACSPersonPicFolder() + "UsbCameraPhoto_ID.jpg");
    QTest::mouseClick(PhotoButton("lblPersonCapturePic", "btnCamera"), Qt::LeftButton);
    // Each photo has a camera file name of its own, so the second shot leaves the first in place.
    QCOMPARE(m_form->CapturePhotoSource(), ACSPersonPicFolder() + "UsbCameraPhoto_Capture.jpg");
    // The camera's portrait: three wide to four high.
    const QImage taken(m_form->CapturePhotoSource());
    // Multiplied out to stay in whole numbers: 3 wide and 4 high gives 12 on both sides.
    QCOMPARE(taken.width() * 4, taken.height() * 3);

    // No camera: the dialog gives nothing and the sources stay.
    Facetta::SimUsbCamera::SetPresent(false);
    // With the old file gone, a picture written without a camera would be noticed by the last
    // check; the source still names the path.
    QFile::remove(m_form->IDPhotoSource());
    QTest::mouseClick(PhotoButton("lblPersonIDPic", "btnCamera"), Qt::LeftButton);
    QCOMPARE(m_form->IDPhotoSource(), ACSPersonPicFolder() + "UsbCameraPhoto_ID.jpg");
    QVERIFY(!QFile::exists(m_form->IDPhotoSource()));
}

void TestVisitorCapture::identityCardFillsTheForm()
{
    ShowNew();
    QImage photo(102, 126, QImage::Format_RGB32);
    photo.fill(Qt::green);
    // The number carries another birth date in its digits than the date field does, so the
    // birthday checked after the save must come from the field.
    Cardix::ChinaIDCardix::SimPlaceCard({QStringLiteral("Zhang San"), 1, QStringLiteral("110101199001011234"),
                                         QStringLiteral("Han"), QDate(1990, 2, 3), QStringLiteral("Road 1"), photo});
    const QString capture = Source("capture.jpg", JpegOf(Qt::blue));
    m_form->SetPersonPictures(QString(), capture);
    QTest::mouseClick(PhotoButton("lblPersonIDPic", "btnIDCard"), Qt::LeftButton);
    QVERIFY(m_env->Boxes().Shown().isEmpty());

    const QImage stored(ACSPersonPicFolder() + "IDCARD.jpg");
    // A narrow photo is enlarged threefold: 102 by 126 becomes 306 by 378.
    QCOMPARE(stored.size(), QSize(306, 378));
    QCOMPARE(m_form->IDPhotoSource(), ACSPersonPicFolder() + "IDCARD.jpg");
    QCOMPARE(m_form->CapturePhotoSource(), capture);
    QCOMPARE(Edit("EditPersonName")->text(), QStringLiteral("Zhang San"));
    QCOMPARE(Edit("lineEditCetificateNO")->text(), QStringLiteral("110101199001011234"));
    // Sex 1 on the card checks the female button and is saved as 1; the second card has 0 and
    // checks the other button.
    QVERIFY(m_form->findChild<QRadioButton*>(QStringLiteral("radioBtnFemale"))->isChecked());

    const _PERSON out = Save();
    QCOMPARE(out.birthday, QDate(1990, 2, 3));
    QCOMPARE(out.sex, 1);
    QCOMPARE(out.mailingAddress, QStringLiteral("Road 1"));
    QCOMPARE(out.certificateNo, QStringLiteral("110101199001011234"));

    // A wide card photo is stored as it is.
    photo = QImage(240, 300, QImage::Format_RGB32);
    photo.fill(Qt::green);
    Cardix::ChinaIDCardix::SimPlaceCard({QStringLiteral("Li Si"), 0, QStringLiteral("2"), QString(), QDate(1980, 1, 1),
                                         QString(), photo});
    QTest::mouseClick(PhotoButton("lblPersonIDPic", "btnIDCard"), Qt::LeftButton);
    // The second card writes to the same file name and replaces the first photo; at 240 wide
    // nothing is enlarged.
    QCOMPARE(QImage(ACSPersonPicFolder() + "IDCARD.jpg").size(), QSize(240, 300));
    QVERIFY(m_form->findChild<QRadioButton*>(QStringLiteral("radioBtnRale"))->isChecked());
}

void TestVisitorCapture::identityCardFaults_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "load dll failed!";
    QTest::newRow("3") << 3 << "not found device!";
    QTest::newRow("6") << 6 << "not found card!";
    // A code without a text of its own falls back to the open failure.
    QTest::newRow("unknown") << 42 << "open device failed!";
}

void TestVisitorCapture::identityCardFaults()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    ShowNew();
    // A readable card is in place, so the fault alone has to keep the form empty.
    Cardix::ChinaIDCardix::SimPlaceCard({QStringLiteral("Zhang San"), 1, QStringLiteral("1"), QString(), QDate(1990, 2, 3),
                                         QString(), QImage()});
    Cardix::ChinaIDCardix::SimSetFault(code);
    QTest::mouseClick(PhotoButton("lblPersonIDPic", "btnIDCard"), Qt::LeftButton);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().Shown().first().text, text);
    QVERIFY(Edit("EditPersonName")->text().isEmpty());
    QVERIFY(m_form->IDPhotoSource().isEmpty());
}

void TestVisitorCapture::photoButtonsFollowTheMode()
{
    ShowNew();
    auto shown = [this](const char* photo, const char* button) { return PhotoButton(photo, button)->isVisible(); };
    QVERIFY(shown("lblPersonIDPic", "btnUploadPic") && shown("lblPersonIDPic", "btnCamera")
            && shown("lblPersonIDPic", "btnIDCard"));
    QVERIFY(shown("lblPersonCapturePic", "btnUploadPic") && shown("lblPersonCapturePic", "btnCamera"));
    QVERIFY(!shown("lblPersonCapturePic", "btnIDCard") && !shown("lblPersonIDPic", "btnVistorSnap"));
    m_form->SetEditable(false);
    for (const char* button : {"btnUploadPic", "btnCamera", "btnIDCard"})
        QVERIFY(!shown("lblPersonIDPic", button) && !shown("lblPersonCapturePic", button));
    // A double click chooses nothing while showing.
    AnswerFileDialogs(Source("chosen.jpg", JpegOf(Qt::red)));
    // The prepared answer would give a valid file, so an empty source shows that no choice was
    // made.
    QTest::mouseDClick(Photo("lblPersonIDPic"), Qt::LeftButton);
    QVERIFY(m_form->IDPhotoSource().isEmpty());
}

void TestVisitorCapture::deskIssuerFillsTheCard()
{
    ShowNew();
    QLineEdit* card = Edit("EditPersonCardNO");
    QCOMPARE(card->placeholderText(), QStringLiteral("It's failure to connect card readding."));
    m_issuer->SimAttach(true);
    QTRY_COMPARE_WITH_TIMEOUT(card->placeholderText(), QStringLiteral("It's successful to connect card readding."),
                              5000);
    // An attached issuer is not yet a reading one, so the card is presented only once the read
    // order is running.
    QTRY_VERIFY_WITH_TIMEOUT(m_issuer->SimIsReading(), 5000);
    m_issuer->SimPresentCard(QStringLiteral("1A2B3C4D"));
    // The field shows the store's display form of the number, which need not equal the raw text
    // from the issuer.
    QTRY_COMPARE_WITH_TIMEOUT(card->text(), m_store->GetShowCardNumber(QStringLiteral("1A2B3C4D")), 5000);
    // A later card replaces the number; the read goes on under its one order.
    m_issuer->SimPresentCard(QStringLiteral("0000BEEF"));
    QTRY_COMPARE_WITH_TIMEOUT(card->text(), m_store->GetShowCardNumber(QStringLiteral("0000BEEF")), 5000);
    // Two cards have been read, yet one order was given: the form does not order again after each
    // card.
    QCOMPARE(m_issuer->SimReadOrderCount(), 1);

    // Showing the visitor ends the reading.
    m_form->SetEditable(false);
    QVERIFY(!m_issuer->SimIsReading());
}

QTEST_MAIN(TestVisitorCapture)
#include "tst_visitorcapture.moc"

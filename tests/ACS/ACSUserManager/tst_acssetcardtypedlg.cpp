// The card type dialog: its size with and without the CPU card section, the kinds each language offers,
// the password fields' rules and their confirmation, the display-mode toggle against what is stored, and
// the persons page's card-type button opening it, with the CPU card password kept scrambled in the store.

#include <memory>
#include <tuple>

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSUserManager/acssetcardtypedlg.h"
#include "ACS/ACSUserManager/acssetcardtypedlgform.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "Encryption/thispcsecret.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxradiobutton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"
#include "support/korvanetestenv.h"

namespace {

// Compared with the box text by full equality, so the missing space after the comma has to stay as
// the dialog words it.
const char kMismatch[] = "The confirm pwd is different from pwd,please input again.";

using Applied = std::tuple<int, QString, int>;

// Types the text a character at a time, as a keyboard of any layout delivers it.
void Type(QWidget* edit, const QString& text)
{
    // The character travels only in the event's text, with Qt::Key_unknown as the key, so a field
    // that filtered by key code would fail here. sendEvent delivers synchronously: the events can
    // live on the stack, and the field's text is final when the loop ends.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &release);
    }
}

} // namespace

// QtTest runs init and cleanup around each data row, so every row gets a fresh store, while the
// environment is built once for the run. The tests build their dialog through NewDialog, except
// the last one, which lets the persons page create it.
class TestACSSetCardTypeDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sizeFollowsTheCpuSection();
    void kindsOfferedByLanguage_data();
    void kindsOfferedByLanguage();
    void passwordFieldsTakeSixteenLettersOrDigits_data();
    void passwordFieldsTakeSixteenLettersOrDigits();
    void confirmationComparedWithoutCase_data();
    void confirmationComparedWithoutCase();
    void displayToggleStoredOnlyByOk_data();
    void displayToggleStoredOnlyByOk();
    void pageStoresThePasswordScrambled();

private:
    void NewDialog(const char* language);

    // Members are destroyed in reverse order of declaration, so the environment outlives the
    // store, and the store outlives the parent widget with its dialog.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<QWidget> m_parent;
    // Owned by m_parent through Qt's parent-child relation, so it must not be deleted on its own.
    // It is valid from NewDialog until cleanup.
    ACSSetCardTypeDlg* m_dialog = nullptr;
    ACSSetCardTypeDlgForm* m_ui = nullptr;
    // One entry per call of the apply callback: card type, password, PSAM index. Comparing the
    // whole list catches a missing call as well as a repeated one.
    QList<Applied> m_applied;
    int m_okSignals = 0;
};

void TestACSSetCardTypeDlg::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
}

void TestACSSetCardTypeDlg::init()
{
    // Removed before the manager opens its database, so card type, password and display mode
    // stored by an earlier row cannot leak into this one.
    QFile::remove(QDir(m_env->ConfigDir()).filePath(MeridModel::ACSUserDataManager::DatabaseFileName()));
    m_store.reset(new MeridModel::ACSUserDataManager);
    // A failure here makes QtTest skip the test function, so no test runs against a store that did
    // not open.
    QCOMPARE(m_store->InitDatabase(), 0);
    m_env->Boxes().Clear();
    m_applied.clear();
    m_okSignals = 0;
}

void TestACSSetCardTypeDlg::cleanup()
{
    // The answerer set by the page test captures that function's locals by reference. It is
    // removed here because cleanup also runs after a failed check has returned early, when those
    // locals are gone.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // Deleting the parent deletes the dialog too. This comes before the store is released because
    // the dialog was given a raw pointer to it.
    m_parent.reset();
    m_dialog = nullptr;
    m_store.reset();
}

void TestACSSetCardTypeDlg::NewDialog(const char* language)
{
    // The settings object is a singleton that outlives each test, so the language is set every
    // time, and before construction in case the dialog reads it there.
    QSystem::GetInstance()->m_SettingsInfo.LanguageCode = QLatin1String(language);
    m_parent.reset(new QWidget);
    // The callback only records what OK hands over, which lets these tests check the values
    // without a card issuer.
    m_dialog = new ACSSetCardTypeDlg(
        m_store.get(), [this](int type, const QString& password, int sam) { m_applied << Applied(type, password, sam); },
        m_parent.get());
    m_ui = m_dialog->Form();
    connect(m_dialog, &ACSSetCardTypeDlg::SignalBtnOk, this, [this] { ++m_okSignals; });
}

void TestACSSetCardTypeDlg::sizeFollowsTheCpuSection()
{
    NewDialog("zh_cn");
    m_dialog->SetCardType(0, QString(), 0);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QCOMPARE(m_dialog->size(), QSize(250, 234));
    QVERIFY(!m_ui->wdtCpuSet->isVisible());
    // Pictures and the toggle's images come from the skin.
    QCOMPARE(m_ui->lblIdImage->pixmap(Qt::ReturnByValue).size(), QSize(18, 18));
    QVERIFY(!m_ui->lblChinaIDImage->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!m_ui->btnCardShowType->GroupPixmap(true, PixmapButtonEx::SlotDisabled).isNull());

    // A later opening with a stored CPU type grows it; another type shrinks it back.
    m_dialog->SetCardType(2, QString(), 3);
    // The size is checked straight after the call with no event processing in between, so
    // SetCardType has to resize a visible dialog immediately.
    QCOMPARE(m_dialog->size(), QSize(385, 360));
    QVERIFY(m_ui->wdtCpuSet->isVisible());
    QVERIFY(m_ui->lineEditPwd->isVisible());
    QCOMPARE(m_ui->cmbPSAM->currentIndex(), 3);
    // The index counts from zero and the label from one: stored index 3 shows SAM4.
    QCOMPARE(m_ui->cmbPSAM->itemText(3), QStringLiteral("SAM4"));
    // The folder is made first because saving the picture does not create missing folders.
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    QVERIFY(m_dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/acssetcardtypedlg.png")));
    m_dialog->SetCardType(3, QString(), 0);
    QCOMPARE(m_dialog->size(), QSize(250, 234));
    QVERIFY(m_ui->rdoBtnChinaID->isChecked());

    // The operator's choice does the same.
    QTest::mouseClick(m_ui->rdoBtnCPU, Qt::LeftButton);
    QCOMPARE(m_dialog->size(), QSize(385, 360));
    QTest::mouseClick(m_ui->rdoBtnCPU, Qt::LeftButton);  // already chosen: stays
    QCOMPARE(m_dialog->size(), QSize(385, 360));
    QTest::mouseClick(m_ui->rdoBtnIC, Qt::LeftButton);
    QCOMPARE(m_dialog->size(), QSize(250, 234));
    QVERIFY(!m_ui->lblCpuPsam->isVisible());
}

void TestACSSetCardTypeDlg::kindsOfferedByLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("zh_cn") << "zh_cn" << true;
    QTest::newRow("en") << "en" << false;
    // The language code is matched with case: "ZH_CN" counts as another language, and the CPU and
    // China ID kinds stay hidden.
    QTest::newRow("ZH_CN") << "ZH_CN" << false;
}

void TestACSSetCardTypeDlg::kindsOfferedByLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, chinese);
    NewDialog(language.toLatin1().constData());
    // Type 1 is IC, a kind offered in every language, so the visibility checks below do not depend
    // on a hidden kind being selected.
    m_dialog->SetCardType(1, QString(), 0);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    // isVisible is true only when the widget and all its ancestors are shown, so the loop has to
    // follow the wait for the window.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_ui->rdoBtnCPU, m_ui->lblCpuCard, m_ui->lblCpuImage,
                                                           m_ui->rdoBtnChinaID, m_ui->lblChinaIdentity,
                                                           m_ui->lblChinaIDImage})
        QCOMPARE(widget->isVisible(), chinese);
    QVERIFY(m_ui->rdoBtnID->isVisible());
    QVERIFY(m_ui->rdoBtnIC->isChecked());

    // A stored CPU type is still shown as such, with its section, and kept by OK.
    m_dialog->SetCardType(2, QString(), 1);
    QVERIFY(m_ui->rdoBtnCPU->isChecked());
    QVERIFY(m_ui->wdtCpuSet->isVisible());
    QVERIFY(m_ui->lineEditConfirPwd->isVisible());
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    // In the "en" row the CPU choice is hidden, yet OK still returns type 2 with PSAM index 1
    // instead of falling back to an offered kind.
    QCOMPARE(m_applied, QList<Applied>{Applied(2, QString(), 1)});
    QCOMPARE(m_okSignals, 1);
    QVERIFY(!m_dialog->isVisible());
}

void TestACSSetCardTypeDlg::passwordFieldsTakeSixteenLettersOrDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters and digits") << "Ab3xY9" << "Ab3xY9";
    QTest::newRow("blanks") << "ab cd " << "abcd";
    QTest::newRow("punctuation") << "a-b.c!_d" << "abcd";
    // The bytes decode to three characters, an accented e on each side of a t. Only the t remains,
    // so a letter here means an unaccented Latin one.
    QTest::newRow("beyond latin") << QString::fromUtf8("\xc3\xa9t\xc3\xa9") << "t";
    // Seventeen characters are typed; the final G is dropped and the first sixteen stay.
    QTest::newRow("seventeenth") << "0123456789ABCDEFG" << "0123456789ABCDEF";
}

void TestACSSetCardTypeDlg::passwordFieldsTakeSixteenLettersOrDigits()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    NewDialog("zh_cn");
    m_dialog->SetCardType(2, QString(), 0);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    for (LXGUI::LXLineEdit* edit : {m_ui->lineEditPwd, m_ui->lineEditConfirPwd}) {
        // A refused character is skipped without stopping the ones after it: "a-b.c!_d" leaves
        // "abcd". text() returns the real content even though the field shows it masked.
        Type(edit, typed);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
    }
}

void TestACSSetCardTypeDlg::confirmationComparedWithoutCase_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("equal") << "Abc123" << "Abc123" << true;
    QTest::newRow("case only") << "Abc123" << "aBC123" << true;
    // An empty password is allowed as long as the confirmation is empty too.
    QTest::newRow("both empty") << "" << "" << true;
    QTest::newRow("differing") << "Abc123" << "Abc124" << false;
    QTest::newRow("confirmation empty") << "Abc123" << "" << false;
}

void TestACSSetCardTypeDlg::confirmationComparedWithoutCase()
{
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(bool, accepted);
    NewDialog("zh_cn");
    m_dialog->SetCardType(0, QString(), 0);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    // The CPU section is opened by a click, not preset, so the fields are filled the way an
    // operator would reach them.
    QTest::mouseClick(m_ui->rdoBtnCPU, Qt::LeftButton);
    m_ui->cmbPSAM->setCurrentIndex(2);
    QTest::keyClicks(m_ui->lineEditPwd, password);
    QTest::keyClicks(m_ui->lineEditConfirPwd, confirmation);
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    if (accepted) {
        QVERIFY(m_env->Boxes().Shown().isEmpty());
        // The spelling of the first field is handed over: "Abc123" confirmed as "aBC123" gives
        // "Abc123".
        QCOMPARE(m_applied, QList<Applied>{Applied(2, password, 2)});
        QCOMPARE(m_okSignals, 1);
        QVERIFY(!m_dialog->isVisible());
        return;
    }
    // A refusal shows exactly one box, applies nothing, sends no OK signal and leaves the dialog
    // open for another try.
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().LastText(), QString::fromLatin1(kMismatch));
    QCOMPARE(m_env->Boxes().Shown().first().buttons, 0x4000);
    QVERIFY(m_applied.isEmpty());
    QCOMPARE(m_okSignals, 0);
    QVERIFY(m_dialog->isVisible());
}

void TestACSSetCardTypeDlg::displayToggleStoredOnlyByOk_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("storedTip");
    QTest::newRow("hexadecimal") << 0 << "Hex display Card No.";
    QTest::newRow("decimal") << 1 << "Decimal display Card No.";
}

void TestACSSetCardTypeDlg::displayToggleStoredOnlyByOk()
{
    QFETCH(int, stored);
    QFETCH(QString, storedTip);
    // Written before the dialog exists, so the first tooltip has to come from the store and not
    // from a built-in default.
    m_store->SetCardShowType(stored);
    NewDialog("en");
    m_dialog->SetCardType(0, QString(), 0);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    PixmapButtonEx* toggle = m_ui->btnCardShowType;
    QCOMPARE(toggle->toolTip(), storedTip);

    // One toggle and Cancel: nothing stored, the next opening shows the stored mode again.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(toggle->toolTip() != storedTip);
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_store->GetCardShowType(), stored);
    QVERIFY(m_applied.isEmpty());
    // The same dialog object is reused, so SetCardType must read the mode again from the store and
    // drop the cancelled toggle.
    m_dialog->SetCardType(0, QString(), 0);
    QCOMPARE(toggle->toolTip(), storedTip);

    // Two toggles and OK keep the stored mode.
    m_dialog->show();
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(m_store->GetCardShowType(), stored);
    // A single entry also proves that the earlier Cancel applied nothing.
    QCOMPARE(m_applied, QList<Applied>{Applied(0, QString(), 0)});

    // One toggle and OK stores the other mode.
    m_dialog->SetCardType(0, QString(), 0);
    m_dialog->show();
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    // With 0 stored, one toggle and OK gives 1; with 1 stored it gives 0.
    QCOMPARE(m_store->GetCardShowType(), stored == 0 ? 1 : 0);
}

void TestACSSetCardTypeDlg::pageStoresThePasswordScrambled()
{
    QSystem::GetInstance()->m_SettingsInfo.LanguageCode = QStringLiteral("zh_cn");
    Cardix::CardIssuer issuer;
    ACSServices services;
    services.personStore = m_store.get();
    services.cardIssuer = &issuer;
    auto page = std::make_unique<ACSUserManagerWidget>(services);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->Init();

    const QString password = QStringLiteral("Secret42");
    QList<ACSSetCardTypeDlg*> opened;
    // The answerer clicks the dialog's real buttons before returning a result code, so the
    // dialog's own OK handling runs. Dialogs of other types are rejected.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* cardType = qobject_cast<ACSSetCardTypeDlg*>(dialog);
        if (!cardType)
            return int(QDialog::Rejected);
        opened << cardType;
        ACSSetCardTypeDlgForm* ui = cardType->Form();
        // Only the first opening is filled in. The second just presses OK, so whatever it saves
        // must come from the preset values.
        if (opened.size() == 1) {
            QTest::mouseClick(ui->rdoBtnCPU, Qt::LeftButton);
            ui->lineEditPwd->clear();
            ui->lineEditConfirPwd->clear();
            QTest::keyClicks(ui->lineEditPwd, password);
            // The confirmation is "secret42", accepted because case is ignored; the checks below
            // still expect "Secret42" to be stored.
            QTest::keyClicks(ui->lineEditConfirPwd, password.toLower());
            ui->cmbPSAM->setCurrentIndex(1);
        }
        QTest::mouseClick(cardType->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(page->Form()->btnCardType, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first()->parentWidget(), page.get());
    QCOMPARE(page->Form()->btnCardType->toolTip(), QStringLiteral("CPU card"));
    QCOMPARE(page->Form()->btnCardType->property("ButtonType").toInt(), 2);

    int type = -1;
    QString stored;
    int sam = -1;
    QVERIFY(m_store->GetCardIssuerType(type, stored, sam));
    QCOMPARE(type, 2);
    QCOMPARE(sam, 1);
    QVERIFY(!stored.isEmpty());
    // Ignoring case also catches the password being stored merely in upper or lower case.
    QVERIFY(!stored.contains(password, Qt::CaseInsensitive));
    QString readBack;
    QVERIFY(UnscrambleForThisPc(stored, readBack));
    QCOMPARE(readBack, password);
    // The issuer works with the plain password.
    QString given;
    issuer.GetSendCardMode(type, given, sam);
    QCOMPARE(given, password);

    // The second opening reuses the dialog, preset with the stored CPU type.
    QTest::mouseClick(page->Form()->btnCardType, Qt::LeftButton);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(1), opened.at(0));
    QVERIFY(m_store->GetCardIssuerType(type, stored, sam));
    // Compared after unscrambling, so the test does not require the scrambled text to be identical
    // each time. A password scrambled twice would fail here.
    QVERIFY(UnscrambleForThisPc(stored, readBack));
    QCOMPARE(readBack, password);

    // A page opened later hands the issuer the plain password too.
    Cardix::CardIssuer other;
    services.cardIssuer = &other;
    // The new page is built before the old one is deleted. The old page's dialog goes with it, so
    // the pointers in opened must not be used after this line.
    page = std::make_unique<ACSUserManagerWidget>(services);
    page->Init();
    // No dialog was opened on this page, so the issuer's values have to come from the store,
    // already unscrambled.
    other.GetSendCardMode(type, given, sam);
    QCOMPARE(type, 2);
    QCOMPARE(given, password);
    QCOMPARE(sam, 1);
}

QTEST_MAIN(TestACSSetCardTypeDlg)
#include "tst_acssetcardtypedlg.moc"

#include <QAbstractItemView>
#include <QTableWidget>
#include <QtTest>

#include "System/qsystem.h"
#include "View/Common/qkeysequenceeditor.h"
#include "View/SystemConfig/CompUI/qsystembasecfg.h"
#include "View/SystemConfig/CompUI/qsystemdevicecfg.h"
#include "View/SystemConfig/CompUI/qsystemhotkeycfg.h"
#include "View/SystemConfig/CompUI/qsystemjournalcfg.h"
#include "View/SystemConfig/CompUI/qsystempreviewandrecordcfg.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxradiobutton.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

// The settings pages against the settings singleton: what a stored value shows, whether it counts as an
// edit, and what a save puts back.
class TestSystemConfigPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void baseStoredValues_data();
    void baseStoredValues();
    void baseRenderValuesReachTheComponentOnlyWhenChanged();
    void previewStoredValues_data();
    void previewStoredValues();
    void previewRecordTimeField();
    void deviceAutoLoginAndHiddenLogin();
    void deviceRefusesAnEmptyUserUnderAutoFill();
    void journalField();
    void hotkeysDefaultsAndDuplicatesFromTheFile();
    void hotkeyEditingRefusesAnotherRowsKey();
    void hotkeyApplyChangesTheSingletonButNotTheFile();

private:
    SystemConfigInfo_t& Config() { return QSystem::GetInstance()->m_SystemConfig; }

    KorvaneTestEnv* m_env = nullptr;
};

void TestSystemConfigPages::init()
{
    m_env = new KorvaneTestEnv;
    QSystem::SetProgramDirForTest(m_env->ProgramDir());
    QSystem::ReloadForTest();
}

void TestSystemConfigPages::cleanup()
{
    TalClientApp().ReleaseRenderComponent();
    QSystem::DestroyInstance();
    QSystem::SetProgramDirForTest(QString());
    delete m_env;
    m_env = nullptr;
}

// --- base ----------------------------------------------------------------------------------------------

void TestSystemConfigPages::baseStoredValues_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("saved");

    // Values the page cannot show keep the page default and are replaced by it on save.
    // The modules' own captions, untranslated here.
    QTest::newRow("initial page 2") << "InitialPage" << 2 << "ACS-MODULE" << false << 2;
    QTest::newRow("initial page 3") << "InitialPage" << 3 << "VDP-MODULE" << false << 3;
    QTest::newRow("initial page 7") << "InitialPage" << 7 << "New page" << true << 0;
    QTest::newRow("initial page 4") << "InitialPage" << 4 << "Resume Last Page" << false << 4;
    QTest::newRow("maximum behaviour 2") << "MaximumBehavior" << 2 << "radioFullScreen" << false << 0;
    QTest::newRow("maximum behaviour 1") << "MaximumBehavior" << 1 << "radioMaximumWindow" << false << 1;
    QTest::newRow("audio level 2") << "AudioEnhanceLevel" << 2 << "3" << false << 2;
    QTest::newRow("device tree 1") << "DeviceTreeType" << 1 << "Region Tree(By Channel)" << false << 1;
}

void TestSystemConfigPages::baseStoredValues()
{
    QFETCH(QString, member);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(bool, changed);
    QFETCH(int, saved);

    SystemConfigInfo_t& c = Config();
    int* value = member == QLatin1String("InitialPage")         ? &c.InitialPage
                 : member == QLatin1String("MaximumBehavior")   ? &c.MaximumBehavior
                 : member == QLatin1String("AudioEnhanceLevel") ? &c.AudioEnhanceLevel
                                                                : &c.DeviceTreeType;
    *value = stored;
    QSystemBaseCfg page;
    page.LoadConfig();
    if (member == QLatin1String("MaximumBehavior")) {
        QVERIFY(page.findChild<QRadioButton*>(shown)->isChecked());
    } else {
        const QComboBox* combo = member == QLatin1String("InitialPage")       ? page.comboDefaultPage
                                 : member == QLatin1String("AudioEnhanceLevel") ? page.comboAudioEnhanceLevel
                                                                                : page.comboDevTreeType;
        QCOMPARE(combo->currentText(), shown);
    }
    QCOMPARE(page.IsChanged(), changed);
    QVERIFY(page.SaveConfig());
    QCOMPARE(*value, saved);
    QVERIFY(!page.IsChanged());
    // The tree kind of this run never follows the page.
    QCOMPARE(c.DeviceTreeTypeInUse, 0);
}

void TestSystemConfigPages::baseRenderValuesReachTheComponentOnlyWhenChanged()
{
    QSystemBaseCfg page;
    Config().AudioEnhanceLevel = 2;
    Config().VideoDecodeType = 2;
    page.LoadConfig();

    // Without a render component both values are only stored.
    page.comboVideoDecodeType->setCurrentIndex(1);
    QVERIFY(page.SaveConfig());
    QCOMPARE(Config().VideoDecodeType, 1);

    TalClientApp().InitRenderComponent();
    Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent;
    QVERIFY(render != nullptr);
    render->SetAudioEnhanceLevel(7);
    render->SetVideoDecodeType(7);
    page.comboAudioEnhanceLevel->setCurrentIndex(0);
    QVERIFY(page.SaveConfig());
    QCOMPARE(Config().AudioEnhanceLevel, -1);
    QCOMPARE(render->GetAudioEnhanceLevel(), -1);
    QCOMPARE(render->GetVideoDecodeType(), 7); // decoding did not change: no call

    // Saving again without an edit hands nothing over.
    render->SetAudioEnhanceLevel(7);
    QVERIFY(page.SaveConfig());
    QCOMPARE(render->GetAudioEnhanceLevel(), 7);
}

// --- preview and record --------------------------------------------------------------------------------

void TestSystemConfigPages::previewStoredValues_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("saved");

    QTest::newRow("replay 120") << "InstantReplayTime" << 120 << "5Minutes" << true << 300;
    QTest::newRow("replay 5000") << "InstantReplayTime" << 5000 << "60Minutes" << true << 3600;
    QTest::newRow("replay 900") << "InstantReplayTime" << 900 << "15Minutes" << false << 900;
    QTest::newRow("record 1830") << "MaxRecordTime" << 1830 << "30" << false << 1800;
    QTest::newRow("record 59") << "MaxRecordTime" << 59 << "0" << false << 0;
    QTest::newRow("stream type 5") << "DefaultStreamType" << 5 << "Auto Stream Type" << true << 0;
    QTest::newRow("stream type 2") << "DefaultStreamType" << 2 << "Assist Stream" << false << 2;
}

void TestSystemConfigPages::previewStoredValues()
{
    QFETCH(QString, member);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(bool, changed);
    QFETCH(int, saved);

    SystemConfigInfo_t& c = Config();
    int* value = member == QLatin1String("InstantReplayTime") ? &c.InstantReplayTime
                 : member == QLatin1String("MaxRecordTime")   ? &c.MaxRecordTime
                                                              : &c.DefaultStreamType;
    *value = stored;
    QSystemPreviewAndRecordCfg page;
    page.LoadConfig();
    const QString text = member == QLatin1String("InstantReplayTime") ? page.comboReplayTime->currentText()
                         : member == QLatin1String("MaxRecordTime")   ? page.editLocalRecordTime->text()
                                                                      : page.comboStreamType->currentText();
    QCOMPARE(text, shown);
    QCOMPARE(page.IsChanged(), changed);
    if (member == QLatin1String("MaxRecordTime") && stored < 60) {
        // Shown as 0, which the page refuses instead of storing no record time at all.
        QVERIFY(!page.CheckInput());
        return;
    }
    QVERIFY(page.CheckInput());
    QVERIFY(page.SaveConfig());
    QCOMPARE(*value, saved);
}

void TestSystemConfigPages::previewRecordTimeField()
{
    QWidget host;
    QSystemPreviewAndRecordCfg page(&host);
    const QValidator* validator = page.editLocalRecordTime->validator();
    QVERIFY(validator != nullptr);
    const struct
    {
        const char* text;
        bool acceptable;
    } cases[] = {{"1", true}, {"9999", true}, {"0", false}, {"01", false}, {"10000", false}, {"1a", false}};
    for (const auto& one : cases) {
        QString text = QLatin1String(one.text);
        int pos = 0;
        QCOMPARE(validator->validate(text, pos) == QValidator::Acceptable, one.acceptable);
    }

    // An empty field is refused before any page saves, naming the range, with the focus in the field.
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));
    Config().MaxRecordTime = 600;
    page.LoadConfig();
    page.editLocalRecordTime->clear();
    QVERIFY(page.IsChanged());
    QVERIFY(!page.CheckInput());
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().last().title, QStringLiteral("Prompt"));
    QVERIFY2(m_env->Boxes().LastText().contains(QStringLiteral("1-9999 Minutes")), qPrintable(m_env->Boxes().LastText()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page.editLocalRecordTime));
    QCOMPARE(Config().MaxRecordTime, 600);

    // The defaults, saved.
    page.RestoreDefault();
    QVERIFY(page.CheckInput());
    QVERIFY(page.SaveConfig());
    QCOMPARE(Config().DefaultStreamType, 0);
    QCOMPARE(Config().IsShowIVSRule, true);
    QCOMPARE(Config().InstantReplayTime, 300);
    QCOMPARE(Config().IsResumePre, false);
    QCOMPARE(Config().RecordSaveDevSelection, false);
    QCOMPARE(Config().MaxRecordTime, 1800);
}

// --- device --------------------------------------------------------------------------------------------

void TestSystemConfigPages::deviceAutoLoginAndHiddenLogin()
{
    QSystemDeviceCfg page;
    page.show();
    QVERIFY(page.chkAutoLogin->isChecked());
    QVERIFY(!page.inputContainer->isVisible());

    // Any non-zero value means on, and is written back as 1.
    Config().AutoLoginDevices = 5;
    page.LoadConfig();
    QVERIFY(page.chkAutoLogin->isChecked());
    QVERIFY(!page.IsChanged());
    QVERIFY(page.SaveConfig());
    QCOMPARE(Config().AutoLoginDevices, 1);

    // Filling switched on and off again around an edit is no change, but the edit is kept on save.
    page.chkAutoFill->setChecked(true);
    QVERIFY(page.inputContainer->isVisible());
    page.edtUser->setText(QStringLiteral("operator"));
    page.chkAutoFill->setChecked(false);
    QVERIFY(!page.IsChanged());
    QVERIFY(page.SaveConfig());
    QCOMPARE(Config().DefaultDevUserName, QStringLiteral("operator"));

    // Stored as on: the login shows, the password hidden behind its echo mode.
    Config().AutoFillUserAndKey = true;
    Config().DefaultDevPassWord = QStringLiteral("secret1");
    page.LoadConfig();
    QVERIFY(page.inputContainer->isVisible());
    QCOMPARE(page.edtKey->text(), QStringLiteral("secret1"));
    QCOMPARE(page.edtKey->echoMode(), QLineEdit::Password);
    page.edtUser->setText(QStringLiteral("operator "));
    QVERIFY(page.IsChanged());
}

void TestSystemConfigPages::deviceRefusesAnEmptyUserUnderAutoFill()
{
    QSystemDeviceCfg page;
    page.LoadConfig();
    QVERIFY(page.CheckInput());
    page.chkAutoFill->setChecked(true);
    QVERIFY(!page.CheckInput());
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().last().title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Device login user can not be empty!"));
    QCOMPARE(m_env->Boxes().Shown().last().buttons, 0x4000);
    // Blanks are a name; the password may be empty.
    page.edtUser->setText(QStringLiteral(" "));
    QVERIFY(page.CheckInput());
}

// --- journal -------------------------------------------------------------------------------------------

void TestSystemConfigPages::journalField()
{
    QSystemJournalCfg page;
    QCOMPARE(page.lineEdit->text(), QStringLiteral("30"));

    Config().LogHoldTime = 1500;
    page.LoadConfig();
    QCOMPARE(page.lineEdit->text(), QStringLiteral("1500"));
    QVERIFY(!page.IsChanged());
    QVERIFY(page.SaveConfig());
    QCOMPARE(Config().LogHoldTime, 1500);

    // The empty field counts as an edit, and its save is refused with the field's range.
    page.lineEdit->clear();
    QVERIFY(page.IsChanged());
    QVERIFY(!page.SaveConfig());
    QCOMPARE(Config().LogHoldTime, 1500);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().last().title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Journal save time should be within 1-999 days."));

    page.RestoreDefault();
    Config().LogHoldTime = 30;
    QVERIFY(!page.IsChanged());

    const QValidator* validator = page.lineEdit->validator();
    for (const char* text : {"0", "1000", "07"}) {
        QString t = QLatin1String(text);
        int pos = 0;
        QVERIFY2(validator->validate(t, pos) != QValidator::Acceptable, text);
    }
    QTest::keyClicks(page.lineEdit, QStringLiteral("x"));
    page.lineEdit->clear();
    QTest::keyClicks(page.lineEdit, QStringLiteral("9990"));
    QCOMPARE(page.lineEdit->text(), QStringLiteral("999"));
    QVERIFY(page.SaveConfig());
    QCOMPARE(Config().LogHoldTime, 999);
}

// --- hot keys ------------------------------------------------------------------------------------------

void TestSystemConfigPages::hotkeysDefaultsAndDuplicatesFromTheFile()
{
    {
        QSystemHotkeyCfg fresh;
        QStringList shown;
        for (int row = 0; row < kShortKeyCount; ++row)
            shown << fresh.KeyText(row);
        QCOMPARE(shown, QStringList({"F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "Ctrl+R"}));
    }

    QSystem::DestroyInstance();
    QVERIFY(TestFiles::WriteAll(m_env->ConfigDir() + QStringLiteral("/SystemConfig.ini"),
                                "[NormalConfig]\nShortKey_ItemKey1=F5\nShortKey_ItemKey4=F5\nShortKey_ItemKey8=Alt+L\n"));
    QSystem::ReloadForTest();
    QSystemHotkeyCfg page;
    page.LoadConfig();
    QCOMPARE(page.KeyText(0), QStringLiteral("F5"));
    QCOMPARE(page.KeyText(3), QStringLiteral("F5"));
    QCOMPARE(page.KeyText(7), QStringLiteral("Alt+L"));
    QVERIFY(!page.IsChanged());
    QVERIFY(page.CheckInput());

    // Reset puts the defaults into the table only, which then differs from the stored keys.
    page.btnReset->click();
    QCOMPARE(page.KeyText(0), QStringLiteral("F2"));
    QVERIFY(page.IsChanged());
    QCOMPARE(Config().ShortKey[0], QStringLiteral("F5"));
}

void TestSystemConfigPages::hotkeyEditingRefusesAnotherRowsKey()
{
    QSystemHotkeyCfg page;
    page.resize(679, 416);
    page.show();
    QApplication::setActiveWindow(&page);
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.LoadConfig();
    QTableWidget* table = page.tableHotkeys;

    auto openEditor = [&](int row, int column) -> QKeySequenceEditor* {
        const QRect cell = table->visualRect(table->model()->index(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QKeySequenceEditor* editor = table->findChild<QKeySequenceEditor*>();
        return editor != nullptr && editor->isVisible() ? editor : nullptr;
    };
    auto closeEditor = [&](QKeySequenceEditor* editor) {
        QAbstractItemDelegate* delegate = table->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor);
    };

    QVERIFY(openEditor(2, 0) == nullptr);

    // F3 belongs to row 1: refused, row 7 keeps F9.
    QKeySequenceEditor* editor = openEditor(7, 1);
    QVERIFY(editor != nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_F3);
    QCOMPARE(editor->LabelText(), QStringLiteral("Hot Key Is Exsisted"));
    closeEditor(editor);
    QTRY_VERIFY(table->findChild<QKeySequenceEditor*>() == nullptr);
    QCOMPARE(page.KeyText(7), QStringLiteral("F9"));

    // A free key is taken; the others' current (unsaved) keys then block it.
    editor = openEditor(7, 1);
    QVERIFY(editor != nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_F12);
    closeEditor(editor);
    QTRY_VERIFY(table->findChild<QKeySequenceEditor*>() == nullptr);
    QCOMPARE(page.KeyText(7), QStringLiteral("F12"));
    QVERIFY(page.IsChanged());

    editor = openEditor(0, 1);
    QVERIFY(editor != nullptr);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_F12);
    QCOMPARE(editor->LabelText(), QStringLiteral("Hot Key Is Exsisted"));
    closeEditor(editor);
    QTRY_VERIFY(table->findChild<QKeySequenceEditor*>() == nullptr);
    QCOMPARE(page.KeyText(0), QStringLiteral("F2"));
}

void TestSystemConfigPages::hotkeyApplyChangesTheSingletonButNotTheFile()
{
    QSystemHotkeyCfg page;
    page.LoadConfig();
    page.tableHotkeys->item(7, 1)->setData(Qt::EditRole, QStringLiteral("F12"));
    const QString ini = m_env->ConfigDir() + QStringLiteral("/SystemConfig.ini");
    const QByteArray before = TestFiles::ReadAll(ini, "missing");
    page.btnApply->click();
    QCOMPARE(Config().ShortKey[7], QStringLiteral("F12"));
    QVERIFY(!page.IsChanged());
    QCOMPARE(TestFiles::ReadAll(ini, "missing"), before);
}

QTEST_MAIN(TestSystemConfigPages)
#include "tst_systemconfigpages.moc"
